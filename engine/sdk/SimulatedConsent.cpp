/*
 * Plays a consent flow from a profile. Update settles the status, LoadAndShowConsentFormIfRequired
 * opens a dialog only while that status is Required, and the choice ends in Answer, which makes
 * the status Obtained and records whether it was a consent. Update has to succeed first: before
 * that the status is Unknown and the form call is dismissed without a dialog. Calls and delivered
 * callbacks share the status fields and the profile, so these are accessed under the lock.
 */
#include "engine/sdk/SimulatedConsent.h"

#include "engine/device/DeviceServices.h"
#include "engine/sdk/SdkScreens.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/StorageServices.h"

namespace eng {

namespace {

constexpr int kUpdateFailed = 2;
constexpr int kFormFailed = 5;

// The leading space lets callers append the result directly: code 2 gives "Update completed
// error=2".
std::string Outcome(const std::optional<ConsentService::FormError>& error) {
    return error ? " error=" + std::to_string(error->errorCode) : " no error";
}

}  // namespace

SimulatedConsent::SimulatedConsent(const ConsentProfile& profile, SdkThreadMode mode, uint32_t seed)
    : SimulatedService("consent", mode, seed), profile(profile) {}

void SimulatedConsent::SetProfile(const ConsentProfile& p) {
    std::lock_guard guard(lock);
    profile = p;
}

ConsentProfile SimulatedConsent::Profile() const {
    std::lock_guard guard(lock);
    return profile;
}

void SimulatedConsent::ForgetAnswer() {
    Call("ForgetAnswer");
    {
        std::lock_guard guard(lock);
        consented = false;
        // Other statuses do not come from an answer, so they stay. If the profile itself says
        // Obtained, the status does not change, but the cleared consented flag still makes
        // CanRequestAds return false.
        if (status == ConsentStatus::Obtained) status = profile.status;
    }
    // The HasKey test avoids creating the preference when no answer was ever kept.
    if (StorageServices::Prefs().HasKey(kAnswerKey)) StorageServices::Prefs().SetString(kAnswerKey, "");
}

void SimulatedConsent::Update(const ConsentRequestParameters& parameters, Completion done) {
    Call(std::string("Update underAge=") + (parameters.tagForUnderAgeOfConsent ? "true" : "false"));
    bool fails;
    double latency;
    ConsentStatus answered;
    bool kept = false, keptConsent = false;
    {
        std::lock_guard guard(lock);
        // The outcome is fixed here, not at delivery, so a SetProfile made during the latency
        // affects only later updates.
        fails = profile.updateFails;
        latency = random.Range(profile.updateLatencySeconds.min, profile.updateLatencySeconds.max);
        answered = profile.status;
        if (profile.rememberAnswer) {
            const std::string keptAnswer = StorageServices::Prefs().GetString(kAnswerKey);
            // Two flags are needed because a refusal is also a kept answer: "Refuse" gives kept
            // true and keptConsent false. Text other than these two words counts as no answer.
            kept = keptAnswer == "Consent" || keptAnswer == "Refuse";
            keptConsent = keptAnswer == "Consent";
        }
    }
    std::optional<FormError> error;
    if (fails) error = FormError{kUpdateFailed, "simulated: the consent information could not be updated"};
    Deliver<SimulatedConsent>(
        "Update completed" + Outcome(error), latency,
        [error, answered, kept, keptConsent, done = std::move(done)](SimulatedConsent& self) {
            // A failed update leaves updated and the status untouched, but done still runs and
            // receives the error.
            if (!error) {
                std::lock_guard guard(self.lock);
                self.updated = true;
                // Someone answered before; the form is not asked again.
                if (kept && answered == ConsentStatus::Required) {
                    // With "Refuse" kept and Required answered, the status becomes Obtained and
                    // consented false: no form opens, and ads still may not be requested.
                    self.status = ConsentStatus::Obtained;
                    self.consented = keptConsent;
                } else if (self.status != ConsentStatus::Obtained) {
                    // Reached only when the status is not Obtained, so an answer given during this
                    // run survives further updates.
                    self.status = answered;
                }
            }
            // The guard's scope has ended, so done can query the status without this lock being
            // held.
            if (done) done(error);
        });
}

ConsentService::ConsentStatus SimulatedConsent::GetConsentStatus() {
    std::lock_guard guard(lock);
    return status;
}

bool SimulatedConsent::CanRequestAds() {
    std::lock_guard guard(lock);
    // Obtained alone is not enough, since a refusal sets it too. Unknown and Required both give
    // false.
    return status == ConsentStatus::NotRequired || (status == ConsentStatus::Obtained && consented);
}

ConsentService::PrivacyOptionsRequirementStatus SimulatedConsent::GetPrivacyOptionsRequirementStatus() {
    std::lock_guard guard(lock);
    // After a successful update this reads the current profile, so a SetProfile shows here without
    // another update.
    return updated ? profile.privacyOptions : PrivacyOptionsRequirementStatus::Unknown;
}

void SimulatedConsent::LoadAndShowConsentFormIfRequired(Completion dismissed) {
    Call("LoadAndShowConsentFormIfRequired");
    ConsentStatus now;
    ConsentAnswer answer;
    double latency;
    {
        std::lock_guard guard(lock);
        now = status;
        answer = profile.answer;
        latency = random.Range(profile.updateLatencySeconds.min, profile.updateLatencySeconds.max);
    }
    // This includes Unknown, before any update. The caller still gets its callback, with no error
    // and no delay, so a flow waiting on it goes on.
    if (now != ConsentStatus::Required) {
        Deliver<SimulatedConsent>("consent form dismissed (not required) no error", 0,
                                  [dismissed = std::move(dismissed)](SimulatedConsent&) {
                                      if (dismissed) dismissed(std::nullopt);
                                  });
        return;
    }
    // The status stays Required, so a later call tries the form again. Only this branch uses the
    // drawn latency.
    if (answer == ConsentAnswer::FormError) {
        Deliver<SimulatedConsent>(
            "consent form dismissed error=" + std::to_string(kFormFailed), latency,
            [dismissed = std::move(dismissed)](SimulatedConsent&) {
                if (dismissed) dismissed(FormError{kFormFailed, "simulated: the form could not load"});
            });
        return;
    }
    const std::string product = DeviceServices::Info().ProductName();
    // ShowForm belongs on the main thread, while this method may be called elsewhere, hence the
    // hop through OnMain.
    OnMain<SimulatedConsent>(
        "open the consent form", [product, answer, dismissed = std::move(dismissed)](SimulatedConsent& self) {
            self.ShowForm(
                "SdkConsent", "Your privacy",
                product +
                    " and its ad partners would like to use data from this device to show ads that suit "
                    "you. You can change your choice at any time in the settings.",
                dismissed, answer != ConsentAnswer::Ask);
        });
}

void SimulatedConsent::ShowPrivacyOptionsForm(Completion dismissed) {
    Call("ShowPrivacyOptionsForm");
    bool fails;
    {
        std::lock_guard guard(lock);
        fails = profile.privacyOptionsFails;
    }
    // Unlike the consent form, this one does not look at the status, so an earlier choice can be
    // replaced. It passes false for simulatedAnswer, leaving the choice to the player.
    if (fails) {
        Deliver<SimulatedConsent>(
            "privacy options dismissed error=" + std::to_string(kFormFailed), 0,
            [dismissed = std::move(dismissed)](SimulatedConsent&) {
                if (dismissed)
                    dismissed(FormError{kFormFailed, "simulated: the privacy options could not load"});
            });
        return;
    }
    OnMain<SimulatedConsent>("open the privacy options", [dismissed =
                                                              std::move(dismissed)](SimulatedConsent& self) {
        self.ShowForm("SdkPrivacyOptions", "Privacy options",
                      "Choose whether ads may use data from this device. Your choice applies from now on.",
                      dismissed, false);
    });
}

void SimulatedConsent::ShowForm(const std::string& dialog, const std::string& title, const std::string& text,
                                Completion dismissed, bool simulatedAnswer) {
    // The dialog may outlive the service, so its handler holds only a weak reference. If the
    // service is gone, the choice is dropped and dismissed is not called.
    std::weak_ptr<SimulatedService> weak = weak_from_this();
    SdkScreens::Dialog d;
    d.name = dialog;
    d.title = title;
    d.text = text;
    // These ids must match the strings used for the simulated choice below and the "Consent"
    // tested in onChoice, where any other id counts as a refusal.
    d.buttons = {{"DoNotConsent", "Do not consent"}, {"Consent", "Consent"}};
    d.onChoice = [weak, dialog, dismissed](const std::string& choice) {
        auto s = weak.lock();
        if (!s) return;
        auto& self = static_cast<SimulatedConsent&>(*s);
        // Answer runs before the delivery is queued, so dismissed already finds the new status and
        // CanRequestAds reflects the choice.
        self.Answer(choice == "Consent");
        self.Deliver<SimulatedConsent>(dialog + " dismissed choice=" + choice + " no error", 0,
                                       [dismissed](SimulatedConsent&) {
                                           if (dismissed) dismissed(std::nullopt);
                                       });
    };
    SdkScreens::ShowDialog(std::move(d));
    if (!simulatedAnswer) return;
    double after;
    std::string choice;
    {
        std::lock_guard guard(lock);
        after = profile.answerAfterSeconds;
        // Any profile answer other than Consent becomes a refusal here; Ask does not get this far
        // when the caller passes false for it.
        choice = profile.answer == ConsentAnswer::Consent ? "Consent" : "DoNotConsent";
    }
    Deliver<SimulatedConsent>(
        "the simulated player answers " + choice, after,
        [dialog, choice](SimulatedConsent&) { SdkScreens::Choose(dialog, choice); }, true);
}

void SimulatedConsent::Answer(bool consent) {
    bool remember;
    {
        std::lock_guard guard(lock);
        status = ConsentStatus::Obtained;
        consented = consent;
        remember = profile.rememberAnswer;
    }
    Call(std::string("answered ") + (consent ? "Consent" : "Refuse"));
    // The words written must be the ones Update compares with: a refusal is stored as "Refuse",
    // not as the button id "DoNotConsent". Without rememberAnswer the choice lives only in this
    // object.
    if (remember) StorageServices::Prefs().SetString(kAnswerKey, consent ? "Consent" : "Refuse");
}

}  // namespace eng
