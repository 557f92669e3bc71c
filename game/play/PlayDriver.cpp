/*
 * Plays a script's steps in order, driven by one Step call per frame. Step advances the hands,
 * then Run carries out the current script step and answers Done, Busy or Failed, which moves on,
 * waits for the next frame or ends the play. Conditions read the screen through the view and
 * counts through the report or the policies. The fields index, elapsed and begun hold the position
 * in the script, and the last two must be cleared whenever index advances.
 */
#include "game/play/PlayDriver.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "game/play/PlayReport.h"

namespace {

// A tap shows one frame with the finger down and one with it lifted.
constexpr int kTapFrames = 2;

}  // namespace

PlayDriver::PlayDriver(PlayScript script, eng::ScriptedInput& input, const PlayReport* report)
    : script(std::move(script)), report(report), hands(input) {}

// The report's answer wins over the policies', and policies are asked only when no weapon is
// given, since their counts aren't split by weapon. A name nobody knows counts as 0, so a
// condition that 0 satisfies holds for it too.
double PlayDriver::Count(const std::string& name, const std::string& weapon) const {
    if (report != nullptr)
        if (std::optional<double> n = report->Count(name, weapon)) return *n;
    if (!weapon.empty()) return 0;
    for (const auto& [_, policy] : policies)
        if (std::optional<double> n = policy->Count(name)) return *n;
    return 0;
}

// An object whose text, picture, bar or number can't be read makes its condition false, whatever
// the comparison; only Hidden holds for something not shown.
bool PlayDriver::Holds(const PlayCondition& c) const {
    using K = PlayCondition::Kind;
    switch (c.kind) {
        case K::Visible:
            return view.Visible(c.target);
        case K::Hidden:
            return !view.Visible(c.target);
        case K::TextContains: {
            std::optional<std::string> text = view.Text(c.target);
            return text && text->find(c.text) != std::string::npos;
        }
        case K::TextIs: {
            std::optional<std::string> text = view.Text(c.target);
            return text && *text == c.text;
        }
        case K::PictureContains: {
            std::optional<std::string> picture = view.Picture(c.target);
            return picture && picture->find(c.text) != std::string::npos;
        }
        case K::PictureIs: {
            std::optional<std::string> picture = view.Picture(c.target);
            return picture && *picture == c.text;
        }
        case K::Bar: {
            std::optional<double> v = view.Bar(c.target);
            return v && c.Holds(*v);
        }
        case K::Number: {
            std::optional<double> v = view.Number(c.target);
            return v && c.Holds(*v);
        }
        case K::Count:
            return c.Holds(Count(c.target, c.text));
    }
    return false;
}

// Only records and logs the reason; the caller must still return Outcome::Failed to stop the play.
void PlayDriver::Fail(const PlayStep& s, const std::string& why) {
    failure = script.name + " " + s.Describe() + ": " + why;
    eng::Log::Error("Play: " + failure);
}

// A policy is made on first use and kept under its name, so later steps naming it get the same
// object and its counts stay available to Count after its step ends. Null means the name is
// unknown.
PlayPolicy* PlayDriver::PolicyOf(const PlayStep& s) {
    auto it = policies.find(s.name);
    if (it == policies.end()) {
        std::unique_ptr<PlayPolicy> made = PlayPolicy::Make(s.name);
        if (!made) return nullptr;
        it = policies.emplace(s.name, std::move(made)).first;
    }
    return it->second.get();
}

PlayDriver::Outcome PlayDriver::Run(const PlayStep& s) {
    using K = PlayStep::Kind;
    // True only on a step's first frame, so one-off actions such as a tap, a drag or a policy's
    // Begin aren't repeated while the step stays busy.
    const bool first = !begun;
    begun = true;
    switch (s.kind) {
        case K::Wait:
            // With frames = 3, three calls answer Busy as elapsed goes from 0 to 3; the fourth
            // answers Done, and the next step runs in that same frame.
            if (elapsed >= s.frames) return Outcome::Done;
            ++elapsed;
            return Outcome::Busy;
        case K::Until:
            // Tested before the limit, so a condition that comes true on the last frame still
            // passes.
            if (Holds(*s.condition)) return Outcome::Done;
            if (elapsed >= s.frames) {
                Fail(s, "not seen in " + std::to_string(s.frames) + " frames");
                return Outcome::Failed;
            }
            ++elapsed;
            return Outcome::Busy;
        case K::Expect:
            if (Holds(*s.condition)) return Outcome::Done;
            Fail(s, "not so");
            return Outcome::Failed;
        case K::Stick:
            if (first && !hands.Stick({s.x, s.y})) {
                Fail(s, "no movement stick is shown");
                return Outcome::Failed;
            }
            // Zero frames leaves the stick pushed while later steps run, until something releases
            // it.
            if (s.frames == 0) return Outcome::Done;
            if (elapsed >= s.frames) {
                hands.ReleaseStick();
                return Outcome::Done;
            }
            ++elapsed;
            return Outcome::Busy;
        case K::Release:
            hands.ReleaseStick();
            return Outcome::Done;
        case K::Tap:
        case K::TapAt:
            if (first) {
                glm::vec2 at{0};
                if (s.kind == K::Tap) {
                    std::optional<glm::vec2> center = view.ScreenCenter(s.name);
                    // An optional tap on something not shown is skipped without spending a frame.
                    if (!center && s.optional) return Outcome::Done;
                    if (!center) {
                        Fail(s, "no such object is shown");
                        return Outcome::Failed;
                    }
                    at = *center;
                } else {
                    at = view.ToPixels(s.x, s.y);
                }
                hands.Tap(at);
            }
            if (elapsed >= kTapFrames) return Outcome::Done;
            ++elapsed;
            return Outcome::Busy;
        case K::Drag:
            if (first) hands.Drag(view.ToPixels(s.x, s.y), view.ToPixels(s.toX, s.toY), s.frames);
            if (!hands.dragging()) return Outcome::Done;
            ++elapsed;
            return Outcome::Busy;
        case K::Policy: {
            PlayPolicy* policy = PolicyOf(s);
            if (policy == nullptr) {
                Fail(s, "there is no policy of that name");
                return Outcome::Failed;
            }
            if (first) policy->Begin(hands);
            // Tested before the policy acts, so a condition that already holds ends the step
            // without a single policy Step. Both ways out after Begin call End.
            if (s.condition && Holds(*s.condition)) {
                policy->End(hands);
                return Outcome::Done;
            }
            if (elapsed >= s.frames) {
                policy->End(hands);
                // Running out of frames is a normal end unless the step says otherwise, so a
                // policy can simply be given a stretch of time.
                if (!s.failAtLimit) return Outcome::Done;
                Fail(s, "not seen in " + std::to_string(s.frames) + " frames");
                return Outcome::Failed;
            }
            policy->Step(view, hands, frame);
            ++elapsed;
            return Outcome::Busy;
        }
        case K::Quit:
            quit = true;
            return Outcome::Done;
        case K::Shot:
            // Headless plays draw nothing; the same script still runs there.
            if (!eng::Application::RequestScreenshot(s.name))
                eng::Log::Info("Play: no window, so no picture " + s.name);
            return Outcome::Done;
    }
    return Outcome::Done;
}

void PlayDriver::Step() {
    if (done) return;
    // Moves taps and drags already under way before the script is consulted, so a drag that
    // finishes now lets its step end in this frame.
    hands.Step();
    // Steps that finish at once run together in one frame; the loop stops at the first that is
    // busy, fails or quits.
    while (index < script.steps.size()) {
        const Outcome outcome = Run(script.steps[index]);
        if (outcome == Outcome::Failed) {
            done = true;
            break;
        }
        if (outcome == Outcome::Busy) break;
        ++index;
        elapsed = 0;
        begun = false;
        if (quit) break;
    }
    if (quit || index >= script.steps.size()) done = true;
    // Reached once, however the play ended, because later calls return at the top; it leaves no
    // input held after the script.
    if (done) hands.LetGo();
    ++frame;
}
