// In-app review on the desktop: there is no review screen, so both steps are
// logged and end at once without error.
#pragma once

#include "engine/device/InAppReview.h"

namespace eng {

class DesktopReview final : public InAppReview {
public:
    AsyncResult<ReviewFlow> RequestReviewFlow() override;
    AsyncResult<ReviewErrorCode> LaunchReviewFlow(const ReviewInfo& info) override;
};

}  // namespace eng
