// The settings popup's switches over a sound manager on the null audio
// device, and the switch's own rules: one change per slide, a slide that runs
// while the game is paused, and the privacy button while no consent service
// asks for it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/storage/StorageServices.h"
#include "engine/ui/RectTransform.h"
#include "game/persistence/FileLoader.h"
#include "game/persistence/FileSaver.h"
#include "game/services/SoundManager.h"
#include "game/ui/popups/UISettingPopup.h"
#include "game/ui/popups/UIToggleButton.h"
#include "support/DataFolderFixture.h"
#include "support/EngineFixture.h"

namespace {

class SettingsPopupTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        // The data folder and the null audio device come before the sound manager, so the manager
        // never runs against a real device or another test's saves.
        UseFreshDataFolder(TempDir() / "data");
        eng::AudioSystem::Get().SetBackend(std::make_unique<eng::NullAudioBackend>());
        sounds = eng::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
        Frame();
    }
    void TearDown() override {
        // One test sets the global time scale to 0; restoring it here keeps that from stopping
        // time in the tests that follow, even if the test fails half way.
        eng::Time::SetTimeScale(1);
        // The runtime goes first, while the sound manager pointer and the stores are still set;
        // they are cleared once its objects are gone.
        rt.reset();
        SoundManager::Instance = nullptr;
        eng::StorageServices::SetSaves(nullptr);
        eng::StorageServices::SetPrefs(nullptr);
        EngineTest::TearDown();
    }

    static eng::GameObject* Under(eng::GameObject* parent, const std::string& name, float x = 0) {
        eng::GameObject* child = eng::GameObject::Create(name);
        // Parented without keeping the world position, so the x given below is an offset from the
        // parent.
        child->transform()->SetParent(parent->transform(), false);
        child->transform()->SetLocalPosition({x, 0, 0});
        return child;
    }
    // A switch whose knob rests at x 20 when on and -20 when off.
    static UIToggleButton* Switch(eng::GameObject* parent, const std::string& name) {
        eng::GameObject* go = Under(parent, name);
        auto* toggle = go->AddComponent<UIToggleButton>();
        // The button sits on the same object as the switch; the tests tap by invoking its onClick.
        toggle->toggleBtn = go->AddComponent<eng::Button>();
        toggle->onTransfrom = Under(go, "On", 20)->transform();
        toggle->offTransfrom = Under(go, "Off", -20)->transform();
        // The knob starts at 0, on neither side, so a reading of 20 or -20 proves that the switch
        // has placed it.
        toggle->pointer = Under(go, "Knob")->transform();
        return toggle;
    }
    UISettingPopup* Popup() {
        eng::GameObject* root = eng::GameObject::Create("Settings");
        // Kept inactive while the switches are connected, since they take the saved settings when
        // the popup is first shown.
        root->SetActive(false);
        auto* popup = root->AddComponent<UISettingPopup>();
        popup->soundBtn = Switch(root, "Sound");
        popup->musicBtn = Switch(root, "Music");
        popup->modifyConsenflowBtn = Under(root, "Privacy")->AddComponent<eng::Button>();
        popup->Show();
        // One frame lets the freshly activated switches settle before a test reads or taps them.
        Frame();
        return popup;
    }
    static float KnobX(const UIToggleButton* toggle) { return toggle->pointer->localPosition().x; }

    SoundManager* sounds = nullptr;
};

TEST_F(SettingsPopupTest, TheSwitchesShowTheSavedSettingsAndTheSoundSwitchIsSavedForTheNextLaunch) {
    // Only music is saved as off, so the two switches must differ; sound has no saved value and
    // falls back to on. Swapped switches would fail.
    FileSaver::SaveMusicSetting(false);
    UISettingPopup* popup = Popup();
    UIToggleButton* sound = popup->soundBtn.Get();
    EXPECT_TRUE(sound->status);
    // Exact after a single frame: on opening, the knob is put on its side and does not slide
    // there.
    EXPECT_EQ(KnobX(sound), 20);
    EXPECT_FALSE(popup->musicBtn->status);
    EXPECT_EQ(KnobX(popup->musicBtn.Get()), -20);
    EXPECT_FALSE(popup->modifyConsenflowBtn->gameObject()->activeSelf()) << "no consent service asks for it";

    sound->toggleBtn->onClick.Invoke();
    // The status and the sound manager change at the tap itself; only the knob takes the following
    // frames to arrive.
    EXPECT_FALSE(sound->status);
    EXPECT_FALSE(sounds->soundIsOn);
    Frames(8);
    EXPECT_EQ(KnobX(sound), -20);

    // A new launch reads the switch back off from the save store.
    UseFreshDataFolder(TempDir() / "data");
    // The stores are opened again over the same folder, whose files remain. As the default is on,
    // reading off shows that the tap reached the disk.
    EXPECT_FALSE(FileLoader::LoadSoundSetting());
    EXPECT_FALSE(Popup()->soundBtn->status);
}

// As the scene lays a switch out, by rectangles read from panel data, which
// place their nodes only once the popup is first shown: when the switches
// take the saved settings.
std::string SettingsSwitchData(const std::string& name, int id) {
    const auto number = [](int n) { return std::to_string(n); };
    // Builds one child node with a 40 by 40 rectangle at the given x; the id lets the switch refer
    // to it.
    const auto mark = [&](const std::string& mark, int markId, int x) {
        return R"({"name": ")" + mark + R"(", "id": )" + number(markId) +
               R"(, "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [)" + number(x) +
               R"(, 0], "sizeDelta": [40, 40]}}]})";
    };
    // Each switch takes five ids in a row: button, switch, on mark, off mark, knob. With id 10 the
    // switch is 11 and the knob 14, so two switches need ids at least five apart. The knob is laid
    // out on the off side, so a switch that is on has to move it.
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [96, 52]}}, {"type": "Button", "id": )" +
           number(id) + R"(}, {"type": "UIToggleButton", "id": )" + number(id + 1) +
           R"(, "fields": {"toggleBtn": {"ref": )" + number(id) + R"(}, "onTransfrom": {"ref": )" +
           number(id + 2) + R"(}, "offTransfrom": {"ref": )" + number(id + 3) + R"(}, "pointer": {"ref": )" +
           number(id + 4) + R"(}}}], "children": [)" + mark("On", id + 2, 20) + ", " +
           mark("Off", id + 3, -20) + ", " + mark("Knob", id + 4, -20) + "]}";
}

TEST_F(SettingsPopupTest, KnobsLaidOutByRectanglesRestOnTheSavedSideAtTheFirstOpening) {
    FileSaver::SaveMusicSetting(false);
    // The template is inactive, so its copy is too and Show is the first activation. The refs 11
    // and 21 are the switch components, one above the ids 10 and 20 passed below.
    const std::string text = R"({"template": {"name": "Settings", "active": false, "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [400, 400]}},
        {"type": "UISettingPopup", "fields": {"frame": {"ref": 1}, "soundBtn": {"ref": 11}, "musicBtn": {"ref": 21}}}],
        "children": [{"name": "Frame", "id": 1, "components": [{"type": "RectTransform"}], "children": [)" +
                             SettingsSwitchData("Sound", 10) + ", " + SettingsSwitchData("Music", 20) +
                             "]}]}}";
    WriteAsset("Resources/SettingsSwitches.json", text);
    eng::GameObject* data = eng::Resources::Load<eng::GameObject>("SettingsSwitches");
    ASSERT_NE(data, nullptr) << text;
    UISettingPopup* popup = eng::Instantiate(data)->GetComponent<UISettingPopup>();
    // Stops here if the ids in the data did not resolve, before the null switch is used.
    ASSERT_NE(popup->soundBtn.Get(), nullptr);
    popup->Show();
    Frames(30);
    const auto knobX = [](const UIToggleButton* toggle) {
        // Reads the anchored position, not the local one, because these knobs are placed by their
        // rectangles.
        return eng::RectTransform::Of(toggle->pointer->gameObject())->anchoredPosition().x;
    };
    EXPECT_EQ(knobX(popup->soundBtn.Get()), 20);
    EXPECT_EQ(knobX(popup->musicBtn.Get()), -20);
    popup->soundBtn->toggleBtn->onClick.Invoke();
    Frames(8);
    // The slide, too, has to end on the rectangle's coordinates.
    EXPECT_EQ(knobX(popup->soundBtn.Get()), -20);
}

TEST_F(SettingsPopupTest, TwoTapsInsideOneSlideChangeTheSwitchOnceAndTheSlideRunsWhilePaused) {
    UISettingPopup* popup = Popup();
    UIToggleButton* music = popup->musicBtn.Get();
    int changes = 0;
    music->onClick.AddListener([&changes](bool) { ++changes; });
    // Scaled time stands still from here on, so the slide can only finish if it runs on unscaled
    // time.
    eng::Time::SetTimeScale(0);
    music->toggleBtn->onClick.Invoke();
    Frame();
    // Comes one frame into the slide and must be ignored: a second change would turn music back on
    // and raise the count to 2.
    music->toggleBtn->onClick.Invoke();
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(music->status);
    EXPECT_FALSE(sounds->musicIsOn);
    Frames(8);  // past 0.1 s of unscaled time
    EXPECT_EQ(KnobX(music), -20);
    // With the slide over, the switch takes taps again.
    music->toggleBtn->onClick.Invoke();
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(music->status);
}

// A slide cut short by closing the popup leaves the switch answering when it opens again.
TEST_F(SettingsPopupTest, ASlideCutShortByHidingNeverLocksTheSwitch) {
    UISettingPopup* popup = Popup();
    UIToggleButton* sound = popup->soundBtn.Get();
    sound->toggleBtn->onClick.Invoke();
    popup->gameObject()->SetActive(false);
    // Shorter than the slide, so the switch cannot have been freed by its time running out; hiding
    // or showing it must do that.
    Frames(2);
    popup->gameObject()->SetActive(true);
    sound->toggleBtn->onClick.Invoke();
    // Two accepted taps bring the switch back to on; had the second been ignored, it would still
    // be off.
    EXPECT_TRUE(sound->status);
}

}  // namespace
