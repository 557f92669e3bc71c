// A scripted play: one step a line, read from a small text file under
// tests/play/. The player it describes acts only through input (the stick,
// taps on HUD objects and on the screen, camera drags) and waits on what a
// player can see. PlayDriver runs it; the format is in tests/play/README.md.
#pragma once

#include <optional>
#include <string>
#include <vector>

// Something a player can see on the screen, tested each frame.
struct PlayCondition {
    enum class Kind {
        Visible,  // the named object is shown
        Hidden,
        TextContains,  // the shown text (markup stripped) of the named label
        TextIs,
        PictureContains,  // the name of the picture the named image shows ("Icons/Skills/FistAttack")
        PictureIs,
        Bar,     // a slider's value (0..1 of its range) or an image's fill
        Number,  // the first whole number in the named label's text
        // A count of the run: the player's own kills (`text`: of that weapon
        // only), deaths and revivals as the report counts them, else a count
        // the running policy keeps (arrived).
        Count,
    };
    enum class Compare { Less, LessOrEqual, Equal, GreaterOrEqual, Greater };

    Kind kind = Kind::Visible;
    std::string target;  // an object name or path ("Panel/Gold"), or the count's name
    std::string text;    // the text or picture looked for, or the weapon whose kills count
    Compare compare = Compare::Equal;
    double value = 0;

    bool Holds(double measured) const;
    std::string Describe() const;
};

struct PlayStep {
    enum class Kind {
        Wait,     // frames
        Until,    // a condition, failing after `frames`
        Expect,   // a condition that must hold now
        Stick,    // joystick deflection; held for `frames`, or until changed when 0
        Release,  // lifts the stick
        Tap,      // an object by name; `optional`: only when it is shown
        TapAt,    // a point, in screen fractions from the bottom left
        Drag,     // from `at` to `to` in screen fractions over `frames`
        Policy,   // hands control to a policy for `frames` or until a condition
        Quit,     // the player quits the game
        Shot,     // the next drawn frame is written to the file `name` (a window run only)
    };
    Kind kind = Kind::Wait;
    int line = 0;
    int frames = 0;
    float x = 0, y = 0;      // stick deflection or the point
    float toX = 0, toY = 0;  // drag end
    std::string name;        // the tapped object, the policy or the shot's file
    std::optional<PlayCondition> condition;
    bool failAtLimit = false;  // a policy's `within`: the condition must come in time
    bool optional = false;     // a tap that is skipped when its object is not shown

    std::string Describe() const;
};

class PlayScript {
public:
    // Frames per second of the durations written in seconds ("2.5s").
    static constexpr int kFramesPerSecond = 60;
    // What `until` waits at most when the script names no limit.
    static constexpr int kDefaultWaitFrames = 60 * kFramesPerSecond;

    std::string name;
    std::vector<PlayStep> steps;

    // False with `error` naming the line on a malformed script.
    static bool Parse(const std::string& text, const std::string& name, PlayScript& out, std::string& error);
    static bool Load(const std::string& path, PlayScript& out, std::string& error);
};
