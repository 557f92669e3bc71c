/*
 * Tests the in-app review steps and the asynchronous results they return, as seen by coroutines
 * that wait on them. A small behaviour hosts the coroutines, and their progress is recorded in
 * variables owned by the test.
 */
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/device/DesktopReview.h"
#include "support/EngineFixture.h"

namespace {

using eng::ReviewErrorCode;

class ReviewHost : public eng::Behaviour {
    ENG_TYPE(ReviewHost, eng::Behaviour)
};

// The launch needs the info delivered by the request, so the two waits must stay in this order.
// Both parameters are references and must outlive the routine.
eng::Routine Review(eng::InAppReview& review, std::vector<ReviewErrorCode>& steps) {
    auto request = review.RequestReviewFlow();
    co_await request.Wait();
    steps.push_back(request.Value().error);
    auto launch = review.LaunchReviewFlow(request.Value().info);
    co_await launch.Wait();
    steps.push_back(launch.Value());
}

class ReviewTest : public EngineTest {};

TEST_F(ReviewTest, TheDesktopReviewLogsBothStepsAndEndsThemWithoutError) {
    eng::DesktopReview review;
    std::vector<ReviewErrorCode> steps;
    eng::GameObject::Create("rate")->AddComponent<ReviewHost>()->StartCoroutine(Review(review, steps));
    // No frame is run before this check, so both desktop results must complete during
    // StartCoroutine.
    EXPECT_EQ(steps, (std::vector<ReviewErrorCode>{ReviewErrorCode::NoError, ReviewErrorCode::NoError}));
    EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Info, "In-app review flow requested"));
    EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Info, "In-app review flow launched"));
}

TEST_F(ReviewTest, AResultCompletedOnAnotherThreadWakesTheWaitingRoutineOnce) {
    eng::AsyncResult<ReviewErrorCode> result;
    int woken = 0;
    // The lambda captures nothing: a coroutine keeps its parameters in its own frame, whereas
    // captures would belong to the lambda object.
    auto wait = [](eng::AsyncResult<ReviewErrorCode> r, int& count) -> eng::Routine {
        co_await r.Wait();
        ++count;
    };
    eng::GameObject::Create("wait")->AddComponent<ReviewHost>()->StartCoroutine(wait(result, woken));
    Frames(3);
    EXPECT_EQ(woken, 0);
    // Joining at once fixes the order, so this completion is certain to come before the one on the
    // next line.
    std::thread([result] { result.Complete(ReviewErrorCode::InternalError); }).join();
    result.Complete(ReviewErrorCode::NoError);
    Frame();
    EXPECT_EQ(woken, 1);
    EXPECT_EQ(result.Value(), ReviewErrorCode::InternalError) << "the first completion wins";
}

}  // namespace
