// The desktop's consent service. Until the first update the status is
// Unknown; an update answers with the profile's status (or with Obtained
// when an answer was kept from an earlier launch), or with an error. A
// required form is the "SdkConsent" dialog, answered by the player or, as
// the profile says, by a simulated one; the privacy-options form is the
// "SdkPrivacyOptions" dialog. Consent lets ads be requested; a refusal does
// not. Callbacks go out on the service's thread.
#pragma once

#include "engine/sdk/ConsentService.h"
#include "engine/sdk/SimulatedService.h"

namespace eng {

class SimulatedConsent final : public ConsentService, public SimulatedService {
public:
    // The preference that keeps an answer for later launches.
    static constexpr const char* kAnswerKey = "SdkConsentAnswer";

    SimulatedConsent(const ConsentProfile& profile, SdkThreadMode mode, uint32_t seed);

    void Update(const ConsentRequestParameters& parameters, Completion done) override;
    ConsentStatus GetConsentStatus() override;
    void LoadAndShowConsentFormIfRequired(Completion dismissed) override;
    bool CanRequestAds() override;
    PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus() override;
    void ShowPrivacyOptionsForm(Completion dismissed) override;

    void SetProfile(const ConsentProfile& profile);
    ConsentProfile Profile() const;
    // Forgets the answer, here and in the preferences.
    void ForgetAnswer();

private:
    // Main thread: the dialog of a form, answered by a person or the simulated one.
    void ShowForm(const std::string& dialog, const std::string& title, const std::string& text,
                  Completion dismissed, bool simulatedAnswer);
    void Answer(bool consent);

    ConsentProfile profile;
    bool updated = false;
    ConsentStatus status = ConsentStatus::Unknown;
    bool consented = false;
};

}  // namespace eng
