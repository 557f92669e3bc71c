/*
 * Plays both steps of an in-app review from a profile. Each step journals its call, copies its
 * result and draws its latency under the lock, then answers at once or through the service's
 * thread. The launch may also open a star dialog on the main thread; the player's choice goes to
 * the journal and does not change the answer.
 */
#include "engine/sdk/SimulatedReview.h"

#include "engine/core/Log.h"
#include "engine/device/DeviceServices.h"
#include "engine/sdk/SdkScreens.h"

namespace eng {

SimulatedReview::SimulatedReview(const ReviewProfile& profile, SdkThreadMode mode, uint32_t seed)
    : SimulatedService("review", mode, seed), profile(profile) {}

void SimulatedReview::SetProfile(const ReviewProfile& p) {
    std::lock_guard guard(lock);
    profile = p;
}

ReviewProfile SimulatedReview::Profile() const {
    std::lock_guard guard(lock);
    return profile;
}

AsyncResult<ReviewFlow> SimulatedReview::RequestReviewFlow() {
    Call("RequestReviewFlow");
    Log::Info("In-app review flow requested");
    ReviewErrorCode result;
    double latency;
    {
        std::lock_guard guard(lock);
        result = profile.requestResult;
        latency = random.Range(profile.requestLatencySeconds.min, profile.requestLatencySeconds.max);
    }
    const ReviewFlow flow{result, {result == ReviewErrorCode::NoError ? "simulated" : ""}};
    // Without latency the answer is complete before the method returns, and no callback is posted.
    if (latency <= 0) return AsyncResult<ReviewFlow>::Completed(flow);
    AsyncResult<ReviewFlow> answer;
    Deliver<SimulatedReview>("RequestReviewFlow answered " + EnumName(result), latency,
                             [answer, flow](SimulatedReview&) { answer.Complete(flow); });
    return answer;
}

AsyncResult<ReviewErrorCode> SimulatedReview::LaunchReviewFlow(const ReviewInfo& info) {
    // An empty token is only noted in the journal; the launch goes on and still gives the
    // profile's result.
    Call(std::string("LaunchReviewFlow") + (info.token.empty() ? " without information" : ""));
    Log::Info("In-app review flow launched");
    ReviewErrorCode result;
    double latency;
    bool dialog;
    {
        std::lock_guard guard(lock);
        result = profile.launchResult;
        latency = random.Range(profile.launchLatencySeconds.min, profile.launchLatencySeconds.max);
        dialog = profile.showDialog;
    }
    if (dialog) {
        const std::string product = DeviceServices::Info().ProductName();
        // On the main thread this runs at once, so the dialog is requested before the launch
        // returns. It opens whatever the launch result is, even an error.
        OnMain<SimulatedReview>("open the review dialog", [product](SimulatedReview& self) {
            SdkScreens::Dialog d;
            d.name = "SdkReview";
            d.title = "Enjoying " + product + "?";
            d.text =
                "Tap a star to rate the game. This is the desktop's review screen: nothing is sent anywhere.";
            d.stars = true;
            d.buttons = {{"NotNow", "Not now"}, {"Submit", "Submit"}};
            // The dialog can outlive the service, so it holds it weakly; a choice made after the
            // service is gone does nothing.
            std::weak_ptr<SimulatedService> weak = self.weak_from_this();
            d.onChoice = [weak](const std::string& choice) {
                // Call is protected in the base class, so it has to be reached through the derived
                // type.
                if (auto s = weak.lock())
                    static_cast<SimulatedReview&>(*s).Call("review dialog closed: " + choice);
            };
            SdkScreens::ShowDialog(std::move(d));
        });
    }
    if (latency <= 0) return AsyncResult<ReviewErrorCode>::Completed(result);
    AsyncResult<ReviewErrorCode> answer;
    Deliver<SimulatedReview>("LaunchReviewFlow answered " + EnumName(result), latency,
                             [answer, result](SimulatedReview&) { answer.Complete(result); });
    return answer;
}

}  // namespace eng
