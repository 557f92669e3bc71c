/*
 * Turns JSON text into a profile in two passes: StrictReader fills the fields by their types, then
 * CheckLimits tests ranges and combinations that the types cannot express. Both write to one error
 * string, where empty means no fault so far; once it is set, later checks leave it alone, so the
 * first fault is the one reported. Parse works on a fresh profile and hands it over only when both
 * passes succeed, so a failure leaves the caller's profile untouched.
 */
#include "engine/sdk/SdkProfile.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/storage/JsonParser.h"

namespace eng {

namespace {

// Reads a JSON object into a record by its Visit, refusing what the record
// does not name and values of the wrong kind; the first fault stops it.
class StrictReader {
public:
    // Keeps references to the object and the error, so both must outlive the reader; ReadRecord
    // makes one for the length of a single visit.
    StrictReader(const Json& object, std::string path, std::string& error)
        : object(object), path(std::move(path)), error(error) {}

    template <class T>
    void operator()(const char* name, T& field) {
        names.insert(name);
        if (!error.empty()) return;
        auto it = object.find(name);
        // A missing member is no fault: the field keeps its default, so a file need only name what
        // it changes.
        if (it == object.end()) return;
        Read(*it, Join(path, name), field);
    }

    // After the visit: a member no field took is an error.
    void RefuseUnknown() {
        if (!error.empty()) return;
        for (auto it = object.begin(); it != object.end(); ++it)
            if (!names.count(it.key())) {
                Fail(Join(path, it.key()), "is not a field of the profile");
                return;
            }
    }

    template <class T>
    static void ReadRecord(const Json& j, const std::string& where, T& record, std::string& error) {
        if (!j.is_object()) {
            error = where + ": expected an object";
            return;
        }
        StrictReader reader(j, where, error);
        // The visit must come before RefuseUnknown, because it collects the known names. In the
        // other order every member of the object would be refused.
        record.Visit(reader);
        reader.RefuseUnknown();
    }

private:
    static std::string Join(const std::string& base, const std::string& name) {
        // The outermost record has an empty path, so its fields read "seed" and not ".seed", while
        // nested ones read "networkB.rewarded.fillRate".
        return base.empty() ? name : base + "." + name;
    }
    void Fail(const std::string& where, const std::string& what) {
        if (error.empty()) error = where + ": " + what;
    }

    void Read(const Json& j, const std::string& where, bool& out) {
        if (!j.is_boolean()) return Fail(where, "expected true or false");
        out = j.get<bool>();
    }
    void Read(const Json& j, const std::string& where, std::string& out) {
        if (!j.is_string()) return Fail(where, "expected a text");
        out = j.get<std::string>();
    }
    void Read(const Json& j, const std::string& where, double& out) {
        // Whole numbers such as 5 are accepted too. Values that are not finite are refused here,
        // so the comparisons in Limits need not deal with them.
        if (!j.is_number() || !std::isfinite(j.get<double>())) return Fail(where, "expected a number");
        out = j.get<double>();
    }
    template <class I>
    requires std::is_integral_v<I> &&
        (!std::is_same_v<I, bool>)void Read(const Json& j, const std::string& where, I& out) {
        if (!j.is_number_integer()) return Fail(where, "expected a whole number");
        const auto value = j.get<int64_t>();
        // Compared at 64 bits before the cast, so 3000000000 for a 32-bit signed field is reported
        // and does not wrap to a negative number.
        if (value < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
            value > static_cast<int64_t>(std::numeric_limits<I>::max()))
            return Fail(where, "is out of range");
        out = static_cast<I>(value);
    }
    template <ReflectedEnum E>
    void Read(const Json& j, const std::string& where, E& out) {
        std::string names;
        // The allowed names are gathered up front because both messages below list them.
        for (E e : EnumValues<E>()) names += (names.empty() ? "" : ", ") + EnumName(e);
        if (!j.is_string()) return Fail(where, "expected one of " + names);
        auto value = EnumParse<E>(j.get<std::string>());
        if (!value) return Fail(where, "\"" + j.get<std::string>() + "\" is not one of " + names);
        out = *value;
    }
    void Read(const Json& j, const std::string& where, SecondsRange& out) {
        // A single number is a fixed time: 2 becomes the range 2 to 2. A pair is only checked for
        // its kind here; [3, 1] gets through and is refused later by Limits::Seconds.
        if (j.is_number()) {
            double v = 0;
            Read(j, where, v);
            out = {v, v};
            return;
        }
        if (!j.is_array() || j.size() != 2) return Fail(where, "expected seconds or [min, max]");
        Read(j[0], where + "[0]", out.min);
        Read(j[1], where + "[1]", out.max);
    }
    template <class T>
    void Read(const Json& j, const std::string& where, std::vector<T>& out) {
        if (!j.is_array()) return Fail(where, "expected a list");
        // A list in the file replaces the default one and does not add to it, so an empty list
        // really empties the field.
        out.clear();
        for (size_t i = 0; i < j.size() && error.empty(); ++i) {
            T item{};
            Read(j[i], where + "[" + std::to_string(i) + "]", item);
            // A faulty item is still added, but the loop then stops and Parse throws the whole
            // profile away.
            out.push_back(std::move(item));
        }
    }
    template <class T>
    void Read(const Json& j, const std::string& where, std::map<std::string, T>& out) {
        if (!j.is_object()) return Fail(where, "expected an object");
        // Replaces the defaults as lists do. The keys are free names, so none of them is refused
        // as unknown.
        out.clear();
        for (auto it = j.begin(); it != j.end() && error.empty(); ++it) {
            T item{};
            Read(*it, Join(where, it.key()), item);
            out.emplace(it.key(), std::move(item));
        }
    }
    template <class T>
    requires requires(T& t, StrictReader& r) { t.Visit(r); }
    // Chosen for any type with a Visit, which makes nested records go back through ReadRecord.
    // Unknown members are thus refused at every depth, not just at the top.
    void Read(const Json& j, const std::string& where, T& out) { ReadRecord(j, where, out, error); }

    const Json& object;
    std::string path;
    std::string& error;
    std::set<std::string> names;
};

// Ranges the types do not say.
class Limits {
public:
    explicit Limits(std::string& error) : error(error) {}

    void Rate(const std::string& where, double value) {
        if (error.empty() && (value < 0 || value > 1)) error = where + ": expected a rate from 0 to 1";
    }
    void NotNegative(const std::string& where, double value) {
        if (error.empty() && value < 0) error = where + ": must not be negative";
    }
    void Seconds(const std::string& where, const SecondsRange& range) {
        // Only the start is tested for being negative: an end that is not below it cannot be
        // negative either. 0.5 to 2 passes, and 3 to 1 fails on the next line.
        NotNegative(where, range.min);
        if (error.empty() && range.max < range.min) error = where + ": the end comes before the start";
    }
    void Format(const std::string& where, const AdFormatProfile& f) {
        Rate(where + ".fillRate", f.fillRate);
        Seconds(where + ".loadLatencySeconds", f.loadLatencySeconds);
        Rate(where + ".displayFailureRate", f.displayFailureRate);
        NotNegative(where + ".revenue", f.revenue);
        if (error.empty() && f.noFillCodes.empty()) error = where + ".noFillCodes: needs at least one code";
        for (size_t i = 0; i < f.loadScript.size(); ++i) {
            const std::string at = where + ".loadScript[" + std::to_string(i) + "]";
            // -1 is the one negative value allowed, as a mark and not a time, so -0.5 is refused.
            if (error.empty() && f.loadScript[i].latencySeconds < 0 && f.loadScript[i].latencySeconds != -1)
                error = at + ".latencySeconds: must not be negative (or -1 to draw it)";
        }
    }
    // Network B's loads either fill or fail.
    void TwoWayLoads(const std::string& where, const AdFormatProfile& f) {
        for (size_t i = 0; i < f.loadScript.size(); ++i) {
            const LoadOutcome o = f.loadScript[i].outcome;
            if (error.empty() && o != LoadOutcome::Fill && o != LoadOutcome::NoFill)
                error = where + ".loadScript[" + std::to_string(i) +
                        "].outcome: this network gives Fill or NoFill";
        }
    }

private:
    std::string& error;
};

void CheckLimits(const SdkProfile& p, std::string& error) {
    // The checks run in a fixed order and the first fault wins, so a profile with several faults
    // reports them one at a time as each is corrected.
    Limits l(error);
    l.NotNegative("fullScreen.countdownSeconds", p.fullScreen.countdownSeconds);
    l.Seconds("networkA.initLatencySeconds", p.networkA.initLatencySeconds);
    l.Format("networkA.appOpen", p.networkA.appOpen);
    l.Format("networkA.interstitial", p.networkA.interstitial);
    l.Format("networkA.native", p.networkA.native);
    static const std::set<std::string> parts{"icon",       "headline", "adChoices", "callToAction",
                                             "advertiser", "body",     "store",     "price"};
    for (size_t i = 0; i < p.networkA.refusedParts.size(); ++i)
        if (error.empty() && !parts.count(p.networkA.refusedParts[i]))
            error = "networkA.refusedParts[" + std::to_string(i) + "]: \"" + p.networkA.refusedParts[i] +
                    "\" is not a part of a native ad";
    if (error.empty() && (p.networkA.starRating < 0 || p.networkA.starRating > 5))
        error = "networkA.starRating: expected 0 to 5";
    l.Seconds("networkB.initLatencySeconds", p.networkB.initLatencySeconds);
    if (error.empty() && p.networkB.initialize == InitOutcome::SucceedWithoutMap)
        error = "networkB.initialize: this network gives Succeed, Fail or Silent";
    // Pairs each format with its path, by pointer so that no format is copied. A format added to
    // network B needs an entry here, or its limits go unchecked.
    for (auto [name, format] : {std::pair{"networkB.appOpen", &p.networkB.appOpen},
                                {"networkB.interstitial", &p.networkB.interstitial},
                                {"networkB.rewarded", &p.networkB.rewarded},
                                {"networkB.banner", &p.networkB.banner},
                                {"networkB.mrec", &p.networkB.mrec}}) {
        l.Format(name, *format);
        l.TwoWayLoads(name, *format);
    }
    l.Rate("networkB.duplicateRewardRate", p.networkB.duplicateRewardRate);
    l.Rate("networkB.closeBeforeRewardRate", p.networkB.closeBeforeRewardRate);
    if (error.empty() && p.networkB.bannerRefreshSeconds <= 0)
        error = "networkB.bannerRefreshSeconds: must be above 0";
    if (error.empty() && p.networkB.adaptiveBannerHeight <= 0)
        error = "networkB.adaptiveBannerHeight: must be above 0";
    l.Seconds("consent.updateLatencySeconds", p.consent.updateLatencySeconds);
    l.NotNegative("consent.answerAfterSeconds", p.consent.answerAfterSeconds);
    l.Seconds("analytics.checkLatencySeconds", p.analytics.checkLatencySeconds);
    if (error.empty() && p.remoteConfig.fetchTask == TaskStatus::Running)
        error = "remoteConfig.fetchTask: a fetch ends Completed, Faulted or Canceled";
    l.NotNegative("remoteConfig.throttleSeconds", p.remoteConfig.throttleSeconds);
    l.Seconds("remoteConfig.fetchLatencySeconds", p.remoteConfig.fetchLatencySeconds);
    l.Seconds("review.requestLatencySeconds", p.review.requestLatencySeconds);
    l.Seconds("review.launchLatencySeconds", p.review.launchLatencySeconds);
    // The seed has to fit the 32 bits that SdkDesktop takes, with -1 as the only negative:
    // 4294967295 passes and 4294967296 does not.
    if (error.empty() && (p.seed < -1 || p.seed > 0xFFFFFFFFll))
        error = "seed: expected -1 (the run's seed) or 0 to 4294967295";
}

}  // namespace

bool SdkProfile::Parse(const std::string& text, const std::string& where, SdkProfile& out,
                       std::string& error) {
    Json json;
    std::string reason;
    if (!JsonParser::ParseObject(text, json, reason)) {
        error = where + ": " + reason;
        return false;
    }
    // Starts from the code's defaults and not from `out`, so nothing of a profile loaded earlier
    // carries over into this one.
    SdkProfile profile;
    std::string fault;
    StrictReader::ReadRecord(json, "", profile, fault);
    // Limits are tested only after a clean read. After a fault, the remaining fields would still
    // hold defaults and say nothing about the file.
    if (fault.empty()) CheckLimits(profile, fault);
    if (!fault.empty()) {
        // Puts the source before the field, as in "sdk/desktop.json: seed: expected a whole
        // number".
        error = where + ": " + fault;
        return false;
    }
    out = std::move(profile);
    return true;
}

bool SdkProfile::Load(const std::string& path, SdkProfile& out, std::string& error) {
    // Binary, so the parser gets the file's bytes with no line ending translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, out, error);
}

}  // namespace eng
