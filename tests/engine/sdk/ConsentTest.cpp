/*
 * Checks how simulated consent moves from an unknown status through the update and the form to a
 * decision on whether ads may be requested. Make fixes the timings, and Run asks for the form from
 * inside the update's callback, the order the tests depend on. The answer comes either from a tap
 * on the dialog or from the profile, half a second later. The status only tells whether the
 * question was settled; CanRequestAds tells which way.
 */
#include "engine/sdk/SimulatedConsent.h"
#include "engine/storage/StorageServices.h"
#include "support/SdkFixture.h"

namespace {

using eng::ConsentAnswer;
using eng::ConsentService;
using eng::SimulatedConsent;
using Status = ConsentService::ConsentStatus;

class Consent : public SdkTest {
public:
    // Overrides both timings of the given profile. An update at 0.1 s followed by a scripted
    // answer 0.5 s later takes about 39 frames, which is why tests that wait for such an answer
    // run 60.
    std::shared_ptr<SimulatedConsent> Make(eng::ConsentProfile p) {
        p.updateLatencySeconds = {0.1, 0.1};
        p.answerAfterSeconds = 0.5;
        return std::make_shared<SimulatedConsent>(p, eng::SdkThreadMode::LockstepWorker, 5);
    }
    // Update, then the form if required; what each callback brought.
    struct Flow {
        // Two levels of optional: the outer one is empty until the callback runs, the inner one is
        // empty when it ran without an error.
        std::optional<std::optional<ConsentService::FormError>> updated;
        std::optional<std::optional<ConsentService::FormError>> dismissed;
    };
    // The default 20 frames, about 0.31 s, cover the update but end before a scripted answer. The
    // form is requested even if the update brought an error.
    Flow Run(SimulatedConsent& c, int frames = 20) {
        Flow flow;
        c.Update({}, [&](std::optional<ConsentService::FormError> e) {
            flow.updated = e;
            c.LoadAndShowConsentFormIfRequired(
                [&](std::optional<ConsentService::FormError> f) { flow.dismissed = f; });
        });
        Frames(frames);
        return flow;
    }
};

TEST_F(Consent, TheStatusIsUnknownUntilTheUpdateAndThenTheProfiles) {
    for (Status s : {Status::NotRequired, Status::Required}) {
        SCOPED_TRACE(eng::EnumName(s));
        eng::ConsentProfile p;
        p.status = s;
        auto c = Make(p);
        EXPECT_EQ(c->GetConsentStatus(), Status::Unknown);
        EXPECT_FALSE(c->CanRequestAds());
        bool updated = false;
        // Becomes true only if the callback ran and brought no error, so one flag covers both.
        c->Update({}, [&](std::optional<ConsentService::FormError> e) { updated = !e; });
        Frames(10);
        EXPECT_TRUE(updated);
        EXPECT_EQ(c->GetConsentStatus(), s);
        // NotRequired allows ads as soon as the update is done; Required holds them back until
        // there is an answer.
        EXPECT_EQ(c->CanRequestAds(), s == Status::NotRequired);
    }
}

TEST_F(Consent, ARequiredFormIsADialogWhoseAnswerDecidesWhetherAdsMayBeRequested) {
    for (bool consent : {true, false}) {
        SCOPED_TRACE(consent ? "consent" : "refusal");
        eng::ConsentProfile p;
        p.status = Status::Required;
        auto c = Make(p);
        Flow flow = Run(*c);
        ASSERT_TRUE(flow.updated.has_value());
        EXPECT_FALSE(flow.dismissed.has_value()) << "the dialog waits for the player";
        EXPECT_TRUE(eng::SdkScreens::DialogShowing("SdkConsent"));
        // Both buttons lead to Obtained, so a refusal counts as an answer too; only CanRequestAds
        // differs.
        ASSERT_TRUE(driver->Tap(consent ? "SdkConsent/Card/Consent" : "SdkConsent/Card/DoNotConsent"));
        Frames(3);
        ASSERT_TRUE(flow.dismissed.has_value());
        EXPECT_FALSE(flow.dismissed->has_value()) << "dismissed without an error";
        EXPECT_EQ(c->GetConsentStatus(), Status::Obtained);
        EXPECT_EQ(c->CanRequestAds(), consent);
        EXPECT_FALSE(eng::SdkScreens::DialogShowing("SdkConsent"));
    }
}

TEST_F(Consent, ErrorsAndSimulatedAnswers) {
    struct Case {
        const char* name;
        bool updateFails;
        ConsentAnswer answer;
        bool updateError;
        bool formError;
        bool canRequestAds;
    };
    // The first case scripts consent, yet the failed update keeps ads off; a form error likewise
    // leaves no consent behind.
    const Case cases[] = {{"update error", true, ConsentAnswer::Consent, true, false, false},
                          {"form error", false, ConsentAnswer::FormError, false, true, false},
                          {"simulated consent", false, ConsentAnswer::Consent, false, false, true},
                          {"simulated refusal", false, ConsentAnswer::Refuse, false, false, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        eng::ConsentProfile p;
        p.status = Status::Required;
        p.updateFails = k.updateFails;
        p.answer = k.answer;
        auto c = Make(p);
        Flow flow = Run(*c, 60);
        ASSERT_TRUE(flow.updated.has_value());
        EXPECT_EQ(flow.updated->has_value(), k.updateError);
        // After a failed update the test makes no claim about the form's callback.
        if (!k.updateError) {
            ASSERT_TRUE(flow.dismissed.has_value());
            EXPECT_EQ(flow.dismissed->has_value(), k.formError);
        }
        EXPECT_EQ(c->CanRequestAds(), k.canRequestAds);
    }
}

TEST_F(Consent, AKeptAnswerIsNotAskedAgainAtTheNextLaunch) {
    eng::ConsentProfile p;
    p.status = Status::Required;
    p.rememberAnswer = true;
    p.answer = ConsentAnswer::Consent;
    // The service made here is gone when the line ends, so what the next one knows must have been
    // kept outside the object.
    Run(*Make(p), 60);
    auto next = Make(p);
    // These 20 frames end before the 0.5 s of a scripted answer, so the dismissal can only come
    // from the kept one.
    Flow flow = Run(*next);
    ASSERT_TRUE(flow.dismissed.has_value());
    EXPECT_FALSE(eng::SdkScreens::DialogShowing("SdkConsent"));
    EXPECT_EQ(next->GetConsentStatus(), Status::Obtained);
    EXPECT_TRUE(next->CanRequestAds());
    next->ForgetAnswer();
    // With the answer forgotten the question is asked again, and after 20 frames the dialog is
    // still open because the scripted answer is not yet due.
    Run(*Make(p), 20);
    EXPECT_TRUE(eng::SdkScreens::DialogShowing("SdkConsent"));
}

TEST_F(Consent, ThePrivacyOptionsFollowTheProfileAndTheirFormChangesTheAnswer) {
    eng::ConsentProfile p;
    p.status = Status::Required;
    p.answer = ConsentAnswer::Refuse;
    p.privacyOptions = ConsentService::PrivacyOptionsRequirementStatus::Required;
    auto c = Make(p);
    // The requirement stays Unknown until an update has run, even though the profile already holds
    // it.
    EXPECT_EQ(c->GetPrivacyOptionsRequirementStatus(),
              ConsentService::PrivacyOptionsRequirementStatus::Unknown);
    Run(*c, 60);
    EXPECT_EQ(c->GetPrivacyOptionsRequirementStatus(),
              ConsentService::PrivacyOptionsRequirementStatus::Required);
    EXPECT_FALSE(c->CanRequestAds());
    std::optional<std::optional<ConsentService::FormError>> dismissed;
    c->ShowPrivacyOptionsForm([&](std::optional<ConsentService::FormError> e) { dismissed = e; });
    // The scripted refusal has already been given, so a true CanRequestAds afterwards shows that
    // this form replaces an earlier answer.
    ASSERT_TRUE(driver->Tap("SdkPrivacyOptions/Card/Consent"));
    Frames(3);
    ASSERT_TRUE(dismissed.has_value());
    EXPECT_FALSE(dismissed->has_value());
    EXPECT_TRUE(c->CanRequestAds());

    p.privacyOptionsFails = true;
    // The profile is swapped on the live service, and the next form already follows it.
    c->SetProfile(p);
    // Emptied so that the value checked below can only come from the second form.
    dismissed.reset();
    c->ShowPrivacyOptionsForm([&](std::optional<ConsentService::FormError> e) { dismissed = e; });
    Frames(3);
    ASSERT_TRUE(dismissed.has_value());
    EXPECT_TRUE(dismissed->has_value());
}

}  // namespace
