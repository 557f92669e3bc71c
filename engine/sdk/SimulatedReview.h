// The desktop's in-app review: both steps answer the profile's results
// after their latencies (at once, as the plain desktop review does, when the
// latency is 0), with the same log lines; the launch also shows the
// "SdkReview" dialog, which the launch's answer does not wait for.
#pragma once

#include "engine/device/InAppReview.h"
#include "engine/sdk/SimulatedService.h"

namespace eng {

class SimulatedReview final : public InAppReview, public SimulatedService {
public:
    SimulatedReview(const ReviewProfile& profile, SdkThreadMode mode, uint32_t seed);

    AsyncResult<ReviewFlow> RequestReviewFlow() override;
    AsyncResult<ReviewErrorCode> LaunchReviewFlow(const ReviewInfo& info) override;

    void SetProfile(const ReviewProfile& profile);
    ReviewProfile Profile() const;

private:
    ReviewProfile profile;
};

}  // namespace eng
