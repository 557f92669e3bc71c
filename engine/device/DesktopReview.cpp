/*
 * Logs each step and returns an already completed result, so Done() is true at once.
 */
#include "engine/device/DesktopReview.h"

#include "engine/core/Log.h"

namespace eng {

AsyncResult<ReviewFlow> DesktopReview::RequestReviewFlow() {
    Log::Info("In-app review flow requested");
    return AsyncResult<ReviewFlow>::Completed({ReviewErrorCode::NoError, {"desktop"}});
}

// The info is ignored, so any value, even one not from RequestReviewFlow(), will do.
AsyncResult<ReviewErrorCode> DesktopReview::LaunchReviewFlow(const ReviewInfo&) {
    Log::Info("In-app review flow launched");
    return AsyncResult<ReviewErrorCode>::Completed(ReviewErrorCode::NoError);
}

}  // namespace eng
