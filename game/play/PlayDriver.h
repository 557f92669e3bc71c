// Runs a play script against the running game, one frame at a time: called
// once a frame in the input phase, it queues touches on the engine's scripted
// input and tests its conditions through PlayerView. A step that ends in a
// frame lets the next one begin in the same frame; a failed condition or a
// step that cannot be done ends the run with a message naming the line.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "game/play/PlayHands.h"
#include "game/play/PlayPolicy.h"
#include "game/play/PlayScript.h"
#include "game/play/PlayerView.h"

class PlayReport;

class PlayDriver {
public:
    // `report`, when given, answers the counts it keeps (the player's own
    // kills, deaths and revivals); the policies answer the rest.
    PlayDriver(PlayScript script, eng::ScriptedInput& input, const PlayReport* report = nullptr);

    void Step();

    bool finished() const { return done; }
    bool failed() const { return !failure.empty(); }
    const std::string& failureText() const { return failure; }
    // The script's own quit, as a player quitting the game.
    bool quitAsked() const { return quit; }
    long long framesRun() const { return frame; }
    // The count a condition reads: the report's, else the policies', 0
    // before anything counted it.
    double Count(const std::string& name, const std::string& weapon = {}) const;

private:
    enum class Outcome { Done, Busy, Failed };
    Outcome Run(const PlayStep& s);
    bool Holds(const PlayCondition& c) const;
    void Fail(const PlayStep& s, const std::string& why);
    PlayPolicy* PolicyOf(const PlayStep& s);

    PlayScript script;
    const PlayReport* report = nullptr;
    PlayerView view;
    PlayHands hands;
    std::map<std::string, std::unique_ptr<PlayPolicy>> policies;
    size_t index = 0;
    int elapsed = 0;
    bool begun = false;
    long long frame = 0;
    bool done = false;
    bool quit = false;
    std::string failure;
};
