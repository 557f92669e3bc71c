// Names of scenes, pools and paths, and the save keys, as compile-time texts
// for every caller that names them.
#pragma once

// Gathers the texts by which scenes, pools, data files and saved values are addressed, so that
// callers share one spelling. The values are plain character pointers: comparing two with ==
// compares addresses, so compare them as strings. A save key's text is what finds the stored
// value, so changing it leaves existing saves unread, while renaming the constant is harmless.
struct GameConstant {
    static constexpr const char* GAME_STORE_LINK =
        "https://play.google.com/store/apps/details?id=com.sixisles.game";
    static constexpr const char* MAIN_SCENE = "Island1";
    static constexpr const char* GAMEEFFECT_POOL = "GameEffect";
    static constexpr const char* SOUNDEFFECT_POOL = "SoundEffect";
    static constexpr const char* FAKE_PLAYER_POOL = "FakePlayerEffect";
    static constexpr const char* INVENTORY_POOL = "InventoryPool";
    static constexpr const char* SKILL_DATA_PATH = "Assets/Resources/SkillsData/";
    static constexpr const char* GAME_DATA_PATH = "GameData.json";
    // The save key is the file name above without its extension; the two are separate texts and
    // are not interchangeable. The scene data pair below works the same way.
    static constexpr const char* GAME_DATA_KEY = "GameData";
    static constexpr const char* SCENE_DATA_PATH = "SceneData.json";
    static constexpr const char* SCENE_DATA_KEY = "SceneData";
    static constexpr const char* SOUND_SETTING_KEY = "Sound";
    static constexpr const char* MUSIC_SETTING_KEY = "Music";
    static constexpr const char* PLAYER_DATA_KEY = "PlayerData";
    // The stored text is spelled differently from the constant; keep it as it is, or saved
    // experience is no longer found.
    static constexpr const char* PLAYER_EXPERIENCE_KEY = "PlayerExpericence";
    static constexpr const char* INVENTORY_DATA_KEY = "InventoryData";
    static constexpr const char* WEAPON_USING_KEY = "WeaponUsing";
    static constexpr const char* SKIN_EQUIPING_KEY = "SkinEquiping";
    static constexpr const char* REFUND_WATCH_VIDEO_PROGRESS_KEY = "RefundWatchVideoProgress";
    static constexpr const char* FIRST_TIME_KEY = "StartPlayThisGameTime";
    static constexpr const char* IS_FIRST_PLAY_KEY = "FirstPlayThisGame";
    static constexpr const char* PLAYED_TIME_KEY = "PlayedTime";
    static constexpr const char* FIRST_TIME_LOGIN_IN_DAY_KEY = "FirstTimeLoginInDay";
    static constexpr const char* ONLINE_MILESTONE_KEY = "OnlineMileStone";
    static constexpr const char* SKIN_NOTIFY_KEY = "SkinNotify";
    static constexpr const char* X2_GOLD_END_TIME = "X2GoldEndTime";
    static constexpr const char* X2_EXP_END_TIME = "X2ExpEndTime";
    static constexpr const char* REMOVE_ADS_END_TIME = "RemoveAdsEndTime";
    static constexpr const char* TUTORIAL_DATA_KEY = "TutorialData";
    static constexpr const char* LOGFIREBASE_DATA_KEY = "LogFirebaseData";
    // The letters in the text are in another order than in the constant's name, so use the
    // constant and do not retype the key.
    static constexpr const char* IAR_DATA_KEY = "IRAData";
    static constexpr const char* LANGUAGE_DATA_KEY = "LanguageData";
};
