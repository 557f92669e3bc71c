// The title and text of one local notice, with the text ids the scheduler translates.
#pragma once

#include <string>

#include "game/data/LanguageantIndex.h"

struct NotificationData {
    std::string title;
    std::string text;
    LanguageantIndex titleLanguageIndex = LanguageantIndex::loading;
    LanguageantIndex textLanguageIndex = LanguageantIndex::loading;

    template <class V>
    void Visit(V& v) {
        v("title", title);
        v("text", text);
        v("titleLanguageIndex", titleLanguageIndex);
        v("textLanguageIndex", textLanguageIndex);
    }
};
