/*
 * Makes a new policy object from the name a script gives, hunt and challenge sharing one class,
 * and by default releases the stick when a policy ends.
 */
#include "game/play/PlayPolicy.h"

#include "game/play/HuntPolicy.h"
#include "game/play/PlayHands.h"
#include "game/play/VillagePolicy.h"

std::unique_ptr<PlayPolicy> PlayPolicy::Make(std::string_view name) {
    if (name == "hunt") return std::make_unique<HuntPolicy>(HuntPolicy::Choice::Within);
    if (name == "challenge") return std::make_unique<HuntPolicy>(HuntPolicy::Choice::Above);
    if (name == "village") return std::make_unique<VillagePolicy>();
    return nullptr;
}

void PlayPolicy::End(PlayHands& hands) {
    hands.ReleaseStick();
}
