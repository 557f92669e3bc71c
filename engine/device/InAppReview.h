// The platform's in-app review, in its two asynchronous steps: request a
// review flow (which hands back the information the launch needs), then
// launch it. Each step ends with an error code. Reached through
// DeviceServices::Review(); the game falls back to the store page on errors.
#pragma once

#include <string>

#include "engine/core/Enum.h"
#include "engine/device/AsyncResult.h"

namespace eng {

enum class ReviewErrorCode { NoError, PlayStoreNotFound, InvalidRequest, InternalError };
ENG_ENUM(ReviewErrorCode, NoError, PlayStoreNotFound, InvalidRequest, InternalError)

// What a granted request hands to the launch; only the platform reads it.
struct ReviewInfo {
    std::string token;
};

struct ReviewFlow {
    ReviewErrorCode error = ReviewErrorCode::NoError;
    ReviewInfo info;
};

class InAppReview {
public:
    virtual ~InAppReview() = default;
    virtual AsyncResult<ReviewFlow> RequestReviewFlow() = 0;
    virtual AsyncResult<ReviewErrorCode> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

}  // namespace eng
