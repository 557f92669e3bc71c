#include "game/framework/GameSettings.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Format.h"

namespace Orvik {

namespace {

struct NonFiniteFinder {
    std::vector<std::string> names;
    void operator()(const char* name, float& value) {
        if (!std::isfinite(value)) names.emplace_back(name);
    }
    template <class F>
    void operator()(const char*, F&) {}
};

}  // namespace

const GameSettings& GameSettings::Defaults() {
    static const GameSettings* defaults = new GameSettings();  // never freed: read during shutdown too
    return *defaults;
}

void GameSettings::OnEnable() {
    eng::Log::Info("GameSettings: OnEnable");
    // A damaged copy must not lock the player out: it is ignored whole and
    // the shipped values stay.
    std::string shipped = eng::GeneralJson::Write(*this);
    if (!LoadFromPersistentData()) {
        eng::GeneralJson::Populate(shipped, *this);
        eng::Log::Error("GameSettings: the saved copy GameSettings.json is ignored");
    }
    RefuseNonFinite(eng::Json::parse(shipped), "GameSettings.json");
}

bool GameSettings::SetField(std::string_view name, const eng::Json& value) {
    eng::Json before = eng::Json::object();
    if (std::optional<eng::Json> old = eng::FieldTable::Get(*this, name)) before[std::string(name)] = *old;
    if (!eng::FieldTable::Set(*this, name, value)) return false;
    const std::vector<std::string> refused = NonFiniteFields();
    RefuseNonFinite(before, "remote configuration");
    return std::find(refused.begin(), refused.end(), name) == refused.end();
}

std::vector<std::string> GameSettings::NonFiniteFields() {
    NonFiniteFinder finder;
    Visit(finder);
    return finder.names;
}

void GameSettings::RefuseNonFinite(const eng::Json& before, std::string_view source) {
    // Every factor and time multiplies into prices, health, levels and
    // countdowns: infinity or NaN there would spread everywhere.
    for (const std::string& name : NonFiniteFields()) {
        // Infinities are written as their names, NaN as null.
        const std::optional<eng::Json> refused = eng::FieldTable::Get(*this, name);
        const std::string refusedText = refused && refused->is_string() ? refused->get<std::string>() : "NaN";
        auto old = before.find(name);
        const eng::Json kept = old != before.end() && old->is_number()
                                   ? *old
                                   : eng::Json::parse(eng::GeneralJson::Write(Defaults())).at(name);
        eng::FieldTable::Set(*this, name, kept);
        eng::Log::Error(eng::Format("GameSettings: {0} from {1} is not a finite number ({2}); it keeps {3}",
                                    name, std::string(source), refusedText, kept.dump()));
    }
}

}  // namespace Orvik
