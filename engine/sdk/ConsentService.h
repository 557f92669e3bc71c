// The ad-consent service, as the consent flow reaches it: update the
// consent information (its callback brings an error or none), read the
// status, load and show the consent form when it is required (its dismissal
// brings an error or none), ask whether ads may be requested, read whether a
// privacy-options entry is required and show that form. Callbacks arrive on
// the service's thread. Reached through DeviceServices::Consent(); the
// desktop's is a simulation that draws its own dialogs.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Enum.h"

namespace eng {

class ConsentService {
public:
    enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
    enum class PrivacyOptionsRequirementStatus { Unknown, NotRequired, Required };

    struct ConsentRequestParameters {
        bool tagForUnderAgeOfConsent = false;
    };
    struct FormError {
        int errorCode = 0;
        std::string message;
    };
    using Completion = std::function<void(std::optional<FormError>)>;

    virtual ~ConsentService() = default;

    virtual void Update(const ConsentRequestParameters& parameters, Completion done) = 0;
    virtual ConsentStatus GetConsentStatus() = 0;
    // Shows the form only when consent is required; otherwise dismisses at once.
    virtual void LoadAndShowConsentFormIfRequired(Completion dismissed) = 0;
    virtual bool CanRequestAds() = 0;
    virtual PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus() = 0;
    virtual void ShowPrivacyOptionsForm(Completion dismissed) = 0;
};

ENG_ENUM(ConsentService::ConsentStatus, Unknown, NotRequired, Required, Obtained)
ENG_ENUM(ConsentService::PrivacyOptionsRequirementStatus, Unknown, NotRequired, Required)

}  // namespace eng
