/*
 * Checks how JSON files in the asset folders become settings assets and object templates. A test
 * writes a file, asks Resources for it and then looks at the returned object, the error log and
 * loadJournal, where the settings type notes its wake-up calls. Loaded objects are cached, so
 * pointer equality and a journal with a single Awake show that a file was not loaded twice.
 * ResPickup adds references to assets, templates and child objects, which are followed through
 * loading, scenes and copies. Files must be written before the load that needs them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "support/EngineFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Shared at namespace scope because the engine makes the assets and calls their hooks itself, so a
// test has no way to hand them a journal. It also outlives the runtime, whose end adds OnDisable.
std::vector<std::string> loadJournal;

// The names given to Visit are the keys looked up under "fields" in the file. A key that is absent
// leaves the initial value below in place, so those values are what a test sees for unset fields.
class ResSettings : public eng::Asset {
    ENG_TYPE(ResSettings, eng::Asset)
public:
    template <class V>
    void Visit(V& v) {
        v("lives", lives);
        v("speed", speed);
        v("title", title);
        v("levels", levels);
    }
    // Notes the lives it sees, to show fields are read before it wakes.
    void Awake() override { loadJournal.push_back("Awake:" + std::to_string(lives)); }
    void OnEnable() override { loadJournal.push_back("OnEnable"); }
    void OnDisable() override { loadJournal.push_back("OnDisable"); }

    int lives = 3;
    float speed = 1;
    std::string title = "untitled";
    std::vector<int> levels;
};

// A kind of settings: LoadAll of the base type finds it too.
class ResHardSettings : public ResSettings {
    ENG_TYPE(ResHardSettings, ResSettings)
public:
    template <class V>
    void Visit(V& v) {
        // A member template cannot be virtual, so the base fields are read only because this call
        // passes the visitor on.
        ResSettings::Visit(v);
    }
};

// A component rather than an asset, which also makes it a known type that a resource file may not
// name at its top level. In JSON its references take two forms: {"asset": path} for a cached
// resource and {"ref": id} for an object in the same tree.
class ResPickup : public eng::Behaviour {
    ENG_TYPE(ResPickup, eng::Behaviour)
public:
    template <class V>
    void Visit(V& v) {
        v("value", value);
        v("settings", settings);
        v("prefab", prefab);
        v("muzzle", muzzle);
    }
    int value = 0;
    eng::Ref<ResSettings> settings;
    eng::Ref<eng::GameObject> prefab;
    eng::Ref<eng::GameObject> muzzle;
};

// The values differ from the defaults in ResSettings, 5 lives against 3 for instance, so a field
// that was not read shows up.
constexpr const char* kSettings =
    R"({"type": "ResSettings", "fields": {"lives": 5, "speed": 2.5, "title": "Isles", "levels": [1, 2, 3]}})";

// Cannon(pickup: settings asset, muzzle -> its own child) -> Muzzle
constexpr const char* kCannon = R"({"template": {"id": 1, "name": "Cannon", "components": [
    {"type": "ResPickup", "fields": {"value": 4, "settings": {"asset": "Resources/GameSettings"},
                                     "muzzle": {"ref": 2}}}],
    "children": [{"id": 2, "name": "Muzzle", "position": [0, 1, 0]}]}})";

class ResourcesTest : public EngineTest {
public:
    // The journal keeps its entries from one test to the next, so it must be emptied before each
    // one.
    void SetUp() override {
        EngineTest::SetUp();
        loadJournal.clear();
    }
    // Looks for a fragment so that tests don't depend on the full wording of an error line.
    bool AnyErrorContains(const std::string& fragment) const {
        auto lines = log.Lines(eng::LogLevel::Error);
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
    }
};

class ResourcesLoad : public ResourcesTest {};

// A missing file must not be remembered as a failure: the same name loads as soon as the file
// exists.
TEST_F(ResourcesLoad, MissingResourceGivesNullAndIsTriedAgainLater) {
    EXPECT_EQ(eng::Resources::Load<ResSettings>("GameSettings"), nullptr);
    WriteAsset("Resources/GameSettings.json", kSettings);
    auto* settings = eng::Resources::Load<ResSettings>("GameSettings");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->lives, 5);
}

TEST_F(ResourcesLoad, AResourceTheBuildMadeIsFoundInTheGeneratedFolder) {
    // The generated folder sits beside the assets folder and repeats its layout, so the resource
    // keeps the same name wherever its file lies.
    const std::filesystem::path generated = assets.parent_path() / "generated";
    std::filesystem::create_directories(generated / "Resources");
    std::ofstream(generated / "Resources" / "GameSettings.json") << kSettings;
    rt->AddGeneratedAssetsDir(generated.string());
    auto* settings = eng::Resources::Load<ResSettings>("GameSettings");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->lives, 5);
}

TEST_F(ResourcesLoad, SettingsAssetReadsItsFieldsThenWakesOnce) {
    WriteAsset("Resources/GameSettings.json", kSettings);
    auto* settings = eng::Resources::Load<ResSettings>("GameSettings");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->lives, 5);
    EXPECT_FLOAT_EQ(settings->speed, 2.5f);
    EXPECT_EQ(settings->title, "Isles");
    EXPECT_THAT(settings->levels, ElementsAre(1, 2, 3));
    // The path is kept with its folder but without the extension, the same form that LoadAsset
    // accepts.
    EXPECT_EQ(settings->ResourcePath(), "Resources/GameSettings");

    EXPECT_EQ(eng::Resources::Load<ResSettings>("GameSettings"), settings);
    // Load puts "Resources/" in front of the name and LoadAsset takes the path from the asset
    // root, yet both reach one cache entry.
    EXPECT_EQ(eng::Resources::LoadAsset<ResSettings>("Resources/GameSettings"), settings);
    // Running frames shows that the frame loop does not wake or enable the asset a second time.
    Frames(2);
    EXPECT_THAT(loadJournal, ElementsAre("Awake:5", "OnEnable"));
}

TEST_F(ResourcesLoad, AssetWithoutFieldsKeepsItsDefaultsAndStillWakes) {
    WriteAsset("Resources/Plain.json", R"({"type": "ResSettings"})");
    auto* plain = eng::Resources::Load<ResSettings>("Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->lives, 3);
    EXPECT_EQ(plain->title, "untitled");
    EXPECT_THAT(loadJournal, ElementsAre("Awake:3", "OnEnable"));
}

TEST_F(ResourcesLoad, FieldOfTheWrongTypeIsReportedAndTheOthersAreRead) {
    WriteAsset("Resources/Odd.json", R"({"type": "ResSettings", "fields": {"lives": "many", "speed": 4}})");
    auto* odd = eng::Resources::Load<ResSettings>("Odd");
    ASSERT_NE(odd, nullptr);
    // The unreadable "lives" keeps its default of 3 while "speed" after it is still read, so one
    // bad field does not cost the whole asset.
    EXPECT_EQ(odd->lives, 3);
    EXPECT_FLOAT_EQ(odd->speed, 4.0f);
    EXPECT_TRUE(AnyErrorContains("\"lives\""));
}

TEST_F(ResourcesLoad, AskingForAnotherTypeGivesNullWithoutLoadingTwice) {
    WriteAsset("Resources/GameSettings.json", kSettings);
    // The type is checked on the result of the load. A mismatch gives null, and the journal shows
    // a single Awake across both calls.
    EXPECT_EQ(eng::Resources::Load<eng::GameObject>("GameSettings"), nullptr);
    EXPECT_NE(eng::Resources::Load<ResSettings>("GameSettings"), nullptr);
    EXPECT_THAT(loadJournal, ElementsAre("Awake:5", "OnEnable"));
}

// Every asset of the type in the folder and its subfolders, kinds of it
// included, by path; other files are left unloaded and a broken one is
// skipped with its error once.
TEST_F(ResourcesLoad, LoadAllFindsEveryAssetOfTheTypeInTheFolderByPath) {
    WriteAsset("Resources/Rules/b/Second.json", R"({"type": "ResSettings", "fields": {"lives": 2}})");
    WriteAsset("Resources/Rules/a/First.json", R"({"type": "ResHardSettings", "fields": {"lives": 1}})");
    WriteAsset("Resources/Rules/Cannon.json", kCannon);
    WriteAsset("Resources/Rules/Table.json", R"({"Items": [1, 2]})");
    WriteAsset("Resources/Rules/Broken.json", "{");
    // Holds a valid asset, so only its extension keeps it out of the list.
    WriteAsset("Resources/Rules/notes.txt", R"({"type": "ResSettings"})");
    WriteAsset("Resources/Elsewhere.json", R"({"type": "ResSettings", "fields": {"lives": 9}})");
    const std::filesystem::path generated = assets.parent_path() / "generated";
    std::filesystem::create_directories(generated / "Resources" / "Rules");
    std::ofstream(generated / "Resources" / "Rules" / "Made.json")
        << R"({"type": "ResSettings", "fields": {"lives": 4}})";
    // Shares its file name with Rules/b/Second.json but not its path, so the two are separate
    // resources and both must appear.
    std::ofstream(generated / "Resources" / "Rules" / "Second.json") << kSettings;
    rt->AddGeneratedAssetsDir(generated.string());

    // List goes by file and loads nothing, so the broken file and the plain table are in it. Files
    // of both folders are merged into one order, in which capitals come before small letters:
    // Table precedes a/First.
    EXPECT_THAT(eng::Resources::List("Rules"),
                ElementsAre("Resources/Rules/Broken", "Resources/Rules/Cannon", "Resources/Rules/Made",
                            "Resources/Rules/Second", "Resources/Rules/Table", "Resources/Rules/a/First",
                            "Resources/Rules/b/Second"));
    const std::vector<ResSettings*> rules = eng::Resources::LoadAll<ResSettings>("Rules");
    std::vector<int> lives;
    for (const ResSettings* r : rules) lives.push_back(r->lives);
    // In path order these are Made (4), Rules/Second (5), a/First (1) and b/Second (2). The
    // template and the table are passed over by type.
    EXPECT_THAT(lives, ElementsAre(4, 5, 1, 2));
    EXPECT_EQ(rules[2], eng::Resources::Load<ResSettings>("Rules/a/First")) << "loaded once, then cached";
    // Table.json has neither a type nor a template. Loading such a file by name is an error, but a
    // folder search passes over it silently.
    EXPECT_EQ(log.Lines(eng::LogLevel::Error).size(), 1u) << "the broken file only";
    EXPECT_THAT(eng::Resources::LoadAll<ResHardSettings>("Rules"), ElementsAre(rules[2]));
    // Elsewhere.json joins the four found under Rules.
    EXPECT_EQ(eng::Resources::LoadAll<ResSettings>("").size(), 5u) << "the whole resources folder";
    EXPECT_THAT(eng::Resources::LoadAll<ResSettings>("Nowhere"), IsEmpty());
}

TEST_F(ResourcesLoad, LoadLooksOnlyUnderTheResourcesFolder) {
    WriteAsset("Config.json", kSettings);
    EXPECT_EQ(eng::Resources::Load<ResSettings>("Config"), nullptr);
    EXPECT_NE(eng::Resources::LoadAsset<ResSettings>("Config"), nullptr);
}

// A resource of the wrong shape is reported with its file and gives nothing.
TEST_F(ResourcesLoad, ResourcesOfTheWrongShapeAreReportedAndLoadNothing) {
    // Nests 100000 levels, enough to exhaust the stack of a reader that recurses freely. The
    // brackets are never closed, so an error about depth rather than truncation shows that the
    // limit stops the reading before the end of the text.
    std::string deep = R"({"template": )";
    for (int i = 0; i < 100000; ++i) deep += R"({"children": [)";
    struct Case {
        const char* name;
        std::string text;
        const char* line;
    };
    const Case cases[] = {
        {"List", "[1, 2]", "Resources/Odd.json: a resource must be a JSON object"},
        {"TemplateList", R"({"template": [{"name": "a"}]})",
         R"(Resources/Odd.json: "template" must be a JSON object)"},
        {"FieldsList", R"({"type": "ResSettings", "fields": [5]})",
         R"(Resources/Odd.json: "fields" must be a JSON object)"},
        {"TemplateWithoutComponents", R"({"template": {"name": "a"}})",
         R"(Resources/Odd.json: a template must have a "components" list)"},
        {"ComponentsNotAList", R"({"template": {"name": "a", "components": {"type": "Transform"}}})",
         R"(Resources/Odd.json: a template must have a "components" list)"},
        {"Deep", deep, "Resources/Odd.json: the data is nested more than 256 deep"},
        {"Truncated", R"({"type": "ResSettings", "fields": {"lives": 5)",
         "Resources/Odd.json: [json.exception"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, an error left by an earlier case could satisfy the check. All cases also
        // rewrite the same file, so each relies on a changed file being read again.
        log.Clear();
        WriteAsset("Resources/Odd.json", c.text);
        // Asking for the common base type rules out a type mismatch as the cause of the null.
        EXPECT_EQ(eng::Resources::Load<eng::Object>("Odd"), nullptr);
        EXPECT_TRUE(AnyErrorContains(c.line));
    }
}

// A settings asset is asked for every frame: a broken file is read and
// reported once, until it changes.
TEST_F(ResourcesLoad, ARefusedFileIsReadOnceUntilItChanges) {
    WriteAsset("Resources/Odd.json", R"({"type": "ResSettings", "fields": {"lives": )");
    for (int i = 0; i < 50; ++i) EXPECT_EQ(eng::Resources::Load<ResSettings>("Odd"), nullptr);
    // Fifty requests leave one error line, so the refusal itself is remembered, unlike a file that
    // was missing.
    EXPECT_EQ(log.Lines(eng::LogLevel::Error).size(), 1u);
    WriteAsset("Resources/Odd.json", R"({"type": "ResSettings", "fields": {"lives": 7}})");
    ASSERT_NE(eng::Resources::Load<ResSettings>("Odd"), nullptr);
    EXPECT_EQ(eng::Resources::Load<ResSettings>("Odd")->lives, 7);
}

// A child whose "components" is not a list is named; the rest of the tree loads.
TEST_F(ResourcesLoad, AChildWithComponentsThatAreNoListIsReported) {
    WriteAsset("Resources/Odd.json", R"({"template": {"name": "a", "components": [],
        "children": [{"name": "b", "components": 5}]}})");
    // The rule is milder for a child than for the root: a root without a "components" list refuses
    // the whole file, while here the child still exists and just goes without components.
    auto* tree = eng::Resources::Load<eng::GameObject>("Odd");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->transform()->childCount(), 1);
    EXPECT_TRUE(AnyErrorContains(R"(Resources/Odd: "components" of 'b' is not a list)"));
}

TEST_F(ResourcesLoad, SettingsAssetIsDisabledWhenTheRuntimeEnds) {
    WriteAsset("Resources/GameSettings.json", kSettings);
    ASSERT_NE(eng::Resources::Load<ResSettings>("GameSettings"), nullptr);
    // Ending the runtime disables the assets it holds, so pointers to them must not be used after
    // this line.
    rt.reset();
    EXPECT_THAT(loadJournal, ElementsAre("Awake:5", "OnEnable", "OnDisable"));
}

struct BadFileCase {
    const char* name;
    const char* text;
    const char* error;  // fragment of the error line
};
// GoogleTest finds this by argument-dependent lookup and uses it when it prints a parameter.
// Without it the struct would be shown as raw bytes.
void PrintTo(const BadFileCase& c, std::ostream* os) {
    *os << c.name;
}

class ResourcesBadFile : public ResourcesTest, public ::testing::WithParamInterface<BadFileCase> {};

// Each bad text is followed by a good one under the same name, to show that a failure does not
// block the resource for good.
TEST_P(ResourcesBadFile, GivesNullWithAnErrorAndLoadsOnceFixed) {
    WriteAsset("Resources/Broken.json", GetParam().text);
    EXPECT_EQ(eng::Resources::Load<eng::Object>("Broken"), nullptr);
    EXPECT_TRUE(AnyErrorContains(GetParam().error)) << "expected an error containing: " << GetParam().error;

    WriteAsset("Resources/Broken.json", kSettings);
    auto* fixed = eng::Resources::Load<ResSettings>("Broken");
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->lives, 5);
}

// ResPickup is a registered type, so it gets a different error from a name that is not known at
// all. The case names become part of the test names and must be unique, with letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(
    ResourcesFiles, ResourcesBadFile,
    ::testing::Values(BadFileCase{"MalformedJson", R"({"type": "ResSettings", )", "Broken.json"},
                      BadFileCase{"UnknownType", R"({"type": "NoSuchAsset"})", "\"NoSuchAsset\""},
                      BadFileCase{"ComponentTypeIsNotAnAsset", R"({"type": "ResPickup"})",
                                  "not an asset type"},
                      BadFileCase{"NeitherTypeNorTemplate", R"({"fields": {}})", "unknown asset type"},
                      BadFileCase{"TopLevelArray", "[1, 2]", "Broken"},
                      BadFileCase{"TemplateNotAnObject", R"({"template": 5})", "Broken"}),
    [](const ::testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

// ---- templates ----

class ResourcesTemplate : public ResourcesTest {
public:
    // The cannon names GameSettings in one of its fields, so both files must exist before a test
    // loads it. Writing them loads nothing, which leaves the journal empty at the start.
    void SetUp() override {
        ResourcesTest::SetUp();
        WriteAsset("Resources/GameSettings.json", kSettings);
        WriteAsset("Resources/Cannon.json", kCannon);
    }
};

TEST_F(ResourcesTemplate, TemplateLivesOutsideEveryScene) {
    auto* cannon = eng::Resources::Load<eng::GameObject>("Cannon");
    ASSERT_NE(cannon, nullptr);
    EXPECT_TRUE(cannon->IsTemplate());
    EXPECT_EQ(cannon->name(), "Cannon");
    EXPECT_FALSE(cannon->scene().IsValid());
    EXPECT_EQ(eng::Resources::Load<eng::GameObject>("Cannon"), cannon);
    // The template's pickup exists by now, yet a search of the scenes must not find it.
    EXPECT_EQ(eng::FindObjectOfType<ResPickup>(true), nullptr);
    auto* pickup = cannon->GetComponent<ResPickup>();
    ASSERT_NE(pickup, nullptr);
    // {"ref": 2} in the file has been resolved to the child whose id is 2.
    EXPECT_EQ(pickup->muzzle.Get(), cannon->transform()->GetChild(0)->gameObject());
    EXPECT_EQ(pickup->settings.Get(), eng::Resources::Load<ResSettings>("GameSettings"));
}

TEST_F(ResourcesTemplate, InstantiatedTemplatePointsAtItsOwnPartsAndSharesAssets) {
    auto* cannon = eng::Resources::Load<eng::GameObject>("Cannon");
    ASSERT_NE(cannon, nullptr);
    eng::GameObject* copy = eng::Instantiate(cannon);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->IsTemplate());
    EXPECT_EQ(copy->name(), "Cannon(Clone)");
    EXPECT_EQ(copy->scene(), eng::SceneManager::GetActiveScene());
    ASSERT_EQ(copy->transform()->childCount(), 1);
    eng::GameObject* copyMuzzle = copy->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(copyMuzzle->transform()->localPosition(), glm::vec3(0, 1, 0));

    auto* pickup = copy->GetComponent<ResPickup>();
    ASSERT_NE(pickup, nullptr);
    EXPECT_EQ(pickup->value, 4);
    // References within the copied tree are moved to the copy's own parts, while references to
    // assets stay as they are. If the muzzle still pointed at the template, every cannon would
    // share one.
    EXPECT_EQ(pickup->muzzle.Get(), copyMuzzle);
    EXPECT_EQ(pickup->settings.Get(), eng::Resources::Load<ResSettings>("GameSettings"));
    EXPECT_THAT(loadJournal, ElementsAre("Awake:5", "OnEnable")) << "the asset is shared, not loaded again";
    EXPECT_THAT(log.Lines(eng::LogLevel::Error), IsEmpty());
}

TEST_F(ResourcesTemplate, SceneAssetReferencesNameTheCachedResources) {
    // This template lies outside the Resources folder, so it can be reached by its asset path
    // through LoadAsset but not through Load.
    WriteAsset("templates/Bullet.json", R"({"template": {"name": "Bullet", "components": []}})");
    WriteAsset("scenes/Island1.json", R"({"objects": [{"name": "Spawner", "components": [{"type": "ResPickup",
        "fields": {"prefab": {"asset": "templates/Bullet"},
                   "settings": {"asset": "Resources/GameSettings"}}}]}]})");
    eng::Scene scene = eng::SceneManager::LoadScene("Island1");
    auto* spawner = scene.GetRootGameObjects().at(0);
    auto* pickup = spawner->GetComponent<ResPickup>();
    auto* bullet = eng::Resources::LoadAsset<eng::GameObject>("templates/Bullet");
    ASSERT_NE(bullet, nullptr);
    // The scene's reference and the direct load must give one and the same object, not two
    // templates built from one file.
    EXPECT_EQ(pickup->prefab.Get(), bullet);
    EXPECT_EQ(pickup->settings.Get(), eng::Resources::Load<ResSettings>("GameSettings"));

    // A copy of the spawner keeps naming the same template and asset.
    auto* copy = eng::Instantiate(spawner)->GetComponent<ResPickup>();
    // The bullet is not part of the spawner's tree, so copying the spawner must leave this
    // reference alone.
    EXPECT_EQ(copy->prefab.Get(), bullet);
    EXPECT_EQ(copy->settings.Get(), pickup->settings.Get());
    EXPECT_THAT(loadJournal, ElementsAre("Awake:5", "OnEnable"));
}

}  // namespace
