// A scripted player's own judgement, for what a fixed script cannot say
// ahead (where the monsters are): given control by a script's `policy` step,
// it looks only through PlayerView and acts only through PlayHands, once a
// frame. It may keep counts of what it saw, which the script's conditions read.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class PlayerView;
class PlayHands;

class PlayPolicy {
public:
    virtual ~PlayPolicy() = default;

    // The policy of that name; null when there is none.
    static std::unique_ptr<PlayPolicy> Make(std::string_view name);

    // Called when a script step hands it control, and when it takes it back.
    virtual void Begin(PlayHands&) {}
    virtual void End(PlayHands& hands);
    // One frame of play; `frame` counts the frames of the run.
    virtual void Step(const PlayerView& view, PlayHands& hands, long long frame) = 0;
    // A count it keeps ("arrived"); nothing for a name it does not know.
    virtual std::optional<double> Count(std::string_view name) const = 0;
};
