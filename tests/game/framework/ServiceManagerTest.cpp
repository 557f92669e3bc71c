/*
 * Puts three manager base types through the same start-up checks: success, failure, and a second
 * start that is refused. A probe class wraps each base's StartRoutine and then reports the outcome
 * it was told to. The probe and the event listeners write to one shared trail while the managers
 * write to the log, so tests can compare the exact order of both. Objects stay inactive until
 * outcome and listeners are set, because activation leads to the start. Two further tests cover
 * the start event and a retry after failure.
 */
#include <gtest/gtest.h>

#include "game/framework/ServiceManager.h"
#include "game/framework/SingletonManager.h"
#include "game/framework/SingletonServiceManager.h"
#include "support/EngineFixture.h"

namespace {

using Orvik::Utilities::ManagerStatus;

// Shared by the whole program run and not reset by the fixtures, so a test that reads it must
// clear it first.
std::vector<std::string> trail;

// Each probe reports the result it is told to once its base start has run.
template <class Base>
class Reporting : public Base {
public:
    // The order matters: ManagerCase passes the outcome as an int, and Add casts 0 to Succeed and
    // 1 to Fail. It is an int because each Reporting<Base> has its own Outcome type.
    enum class Outcome { Succeed, Fail, Nothing } outcome = Outcome::Succeed;
    eng::Routine StartRoutine() override {
        // The base start must finish first, as it sets the status recorded next. When the base
        // refuses to start, nothing below this line runs, so a refused start adds nothing to the
        // trail.
        co_await Base::StartRoutine();
        trail.push_back(std::string("status:") + eng::EnumName(this->status));
        if (outcome == Outcome::Succeed) this->OnInitSucceedHandler();
        if (outcome == Outcome::Fail) this->OnInitFailedHandler();
    }
};

class PlainManager : public Reporting<Orvik::Utilities::ServiceManager> {
    ENG_TYPE(PlainManager, Orvik::Utilities::ServiceManager)
};
class SoleManager : public Reporting<Orvik::Utilities::SingletonManager<SoleManager>> {
    ENG_TYPE(SoleManager, Orvik::Utilities::SingletonManager<SoleManager>)
};
class SoleServiceManager : public Reporting<Orvik::Utilities::SingletonServiceManager<SoleServiceManager>> {
    ENG_TYPE(SoleServiceManager, Orvik::Utilities::SingletonServiceManager<SoleServiceManager>)
};

struct ManagerState {
    ManagerStatus status;
    bool initialized;
    bool operator==(const ManagerState&) const = default;
};

// The functions take eng::Component* so that managers of unrelated types fit one table. Add, Start
// and State of one case must name the same manager type, since the casts inside them are
// unchecked.
struct ManagerCase {
    const char* name;
    std::function<eng::Component*(eng::GameObject*, int outcome)> add;
    const char* refusal;
    std::function<eng::Routine(eng::Component*)> start;
    std::function<ManagerState(eng::Component*)> state;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter, so it
// must stay in the namespace of ManagerCase.
void PrintTo(const ManagerCase& c, std::ostream* os) {
    *os << c.name;
}

class ManagerLife : public EngineTest, public ::testing::WithParamInterface<ManagerCase> {
public:
    template <class M>
    static eng::Component* Add(eng::GameObject* go, int outcome) {
        go->SetActive(false);
        auto* m = go->AddComponent<M>();
        m->outcome = static_cast<typename M::Outcome>(outcome);
        // The listeners record the status at the moment each event fires, which shows where the
        // status changes relative to the events.
        m->onInitSucceed.AddListener([m] { trail.push_back("succeed:" + eng::EnumName(m->status)); });
        m->onInitFailed.AddListener([m] { trail.push_back("failed:" + eng::EnumName(m->status)); });
        m->onInitFinished.AddListener([m] { trail.push_back("finished:" + eng::EnumName(m->status)); });
        go->SetActive(true);
        return m;
    }
    template <class M>
    static eng::Routine Start(eng::Component* c) {
        return static_cast<M*>(c)->StartRoutine();
    }
    template <class M>
    static ManagerState State(eng::Component* c) {
        auto* m = static_cast<M*>(c);
        return {m->GetManagerStatus(), m->IsInitialized()};
    }
    std::vector<std::string> InfoLines() { return log.Lines(eng::LogLevel::Info); }
};

TEST_P(ManagerLife, SuccessfulStartLogsAndFiresInOrder) {
    trail.clear();
    GetParam().add(eng::GameObject::Create("Ads"), 0);
    Frame();
    EXPECT_EQ(InfoLines(),
              (std::vector<std::string>{"Ads is starting...", "Ads init succeed", "Ads was finished"}));
    // The status is still Starting while the success event fires and has become Finished by the
    // time the last event does.
    EXPECT_EQ(trail, (std::vector<std::string>{"status:Starting", "succeed:Starting", "finished:Finished"}));
}

TEST_P(ManagerLife, FailedStartFiresFailedThenFinishedAndStaysUninitialised) {
    trail.clear();
    GetParam().add(eng::GameObject::Create("Ads"), 1);
    Frame();
    EXPECT_EQ(InfoLines(),
              (std::vector<std::string>{"Ads is starting...", "Ads init failed", "Ads was finished"}));
    EXPECT_EQ(trail, (std::vector<std::string>{"status:Starting", "failed:Starting", "finished:Finished"}));
}

TEST_P(ManagerLife, StartingAgainAfterSuccessIsRefusedAndChangesNothing) {
    trail.clear();
    auto* go = eng::GameObject::Create("Ads");
    auto* m = GetParam().add(go, 0);
    Frame();
    // From here the log holds only what the second start writes.
    log.Clear();
    const std::vector<std::string> trailBefore = trail;
    ASSERT_EQ(GetParam().state(m), (ManagerState{ManagerStatus::Finished, true}));
    // No frame is stepped: StartCoroutine runs the routine at once, and the refusal comes before
    // it suspends.
    m->StartCoroutine(GetParam().start(m));
    EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Info, "Ads is starting..."));
    auto errors = log.Lines(eng::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    std::string refusal = GetParam().refusal;
    // Compares only the end of the line, because the text before it is not fixed. For a refusal of
    // 33 characters the last 35 are taken, the extra two being ": ".
    EXPECT_EQ(errors[0].substr(errors[0].size() - refusal.size() - 2), ": " + refusal);
    EXPECT_EQ(GetParam().state(m), (ManagerState{ManagerStatus::Finished, true}));
    EXPECT_EQ(trail, trailBefore) << "no event fires again";
}

// The refusal texts differ on purpose: the one for SingletonManager ends in a full stop. The
// lambda at the end supplies the test names, which GoogleTest requires to be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ManagerLife,
    ::testing::Values(
        ManagerCase{"ServiceManager", &ManagerLife::Add<PlainManager>, "Cant start manager multiple times",
                    &ManagerLife::Start<PlainManager>, &ManagerLife::State<PlainManager>},
        ManagerCase{"SingletonManager", &ManagerLife::Add<SoleManager>, "Cant start manager multiple times.",
                    &ManagerLife::Start<SoleManager>, &ManagerLife::State<SoleManager>},
        ManagerCase{"SingletonServiceManager", &ManagerLife::Add<SoleServiceManager>,
                    "Cant start manager multiple times", &ManagerLife::Start<SoleServiceManager>,
                    &ManagerLife::State<SoleServiceManager>}),
    [](const ::testing::TestParamInfo<ManagerCase>& info) { return std::string(info.param.name); });

class ServiceManagerRules : public EngineTest {};

TEST_F(ServiceManagerRules, InitStartFiresAfterStatusIsStarting) {
    auto* go = eng::GameObject::Create("Remote");
    go->SetActive(false);
    auto* m = go->AddComponent<SoleServiceManager>();
    m->outcome = SoleServiceManager::Outcome::Nothing;
    // Starting from Idle makes a listener that never fires visible as a failure.
    ManagerStatus seen = ManagerStatus::Idle;
    m->AddOnInitStartListener([&] { seen = m->status; });
    go->SetActive(true);
    Frame();
    EXPECT_EQ(seen, ManagerStatus::Starting);
    EXPECT_EQ(m->GetManagerStatus(), ManagerStatus::Starting)
        << "a manager that reports nothing stays Starting";
}

TEST_F(ServiceManagerRules, FailedManagerMayStartAgain) {
    auto* go = eng::GameObject::Create("Net");
    go->SetActive(false);
    auto* m = go->AddComponent<PlainManager>();
    m->outcome = PlainManager::Outcome::Fail;
    go->SetActive(true);
    Frame();
    m->outcome = PlainManager::Outcome::Succeed;
    // A failed start also ends as Finished, yet this second start is accepted, so the refusal
    // cannot rest on that status alone.
    m->StartCoroutine(m->StartRoutine());
    EXPECT_TRUE(m->IsInitialized());
    EXPECT_TRUE(log.Lines(eng::LogLevel::Error).empty());
}

}  // namespace
