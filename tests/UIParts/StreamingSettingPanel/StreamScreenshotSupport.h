#pragma once

#include <string>
#include <vector>

#include "Platform/Render/ImageFile.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "support/UITestSupport.h"

namespace game::testing {

inline platform::RectF ScreenRectOf(platform::GameObject& object) { return platform::UIFactory::Rect(object).ScreenRect(); }

// Every shown text under `root` is laid out whole: nothing cut, nothing ended with "…", and one
// line wherever the text does not wrap on purpose.
inline void ExpectShownTextsFit(platform::GameObject& root) {
    std::vector<platform::Text*> texts;
    root.GetComponentsInChildren<platform::Text>(texts);
    for (platform::Text* text : texts) {
        if (!text->GetGameObject().ActiveInHierarchy() || text->GetText().empty() || text->Ellipsis()) continue;
        SCOPED_TRACE(text->GetGameObject().Name() + ": " + text->GetText());
        EXPECT_FALSE(text->IsCut());
        EXPECT_LE(text->Layout().lines.size(), 1u);
    }
}

// The text drew ink of its own colour inside its box.
inline void ExpectInk(const platform::ImagePixels& shot, platform::Text* text, int minInk = 20) {
    ASSERT_NE(text, nullptr);
    SCOPED_TRACE(text->GetGameObject().Name() + ": " + text->GetText());
    EXPECT_GT(Pixels::Count(shot, ScreenRectOf(text->GetGameObject()), Pixels::Ink(text->GetColor(), 0.15f)), minInk);
}

// `inner` lies inside `outer` on the screen.
inline void ExpectInside(platform::GameObject& inner, platform::GameObject& outer) {
    const platform::RectF a = ScreenRectOf(inner), b = ScreenRectOf(outer);
    SCOPED_TRACE(inner.Name() + " in " + outer.Name());
    EXPECT_GE(a.x, b.x - 0.5f);
    EXPECT_GE(a.y, b.y - 0.5f);
    EXPECT_LE(a.x + a.width, b.x + b.width + 0.5f);
    EXPECT_LE(a.y + a.height, b.y + b.height + 0.5f);
}

inline std::string LocaleTestName(const ::testing::TestParamInfo<const char*>& info) {
    std::string name = info.param;
    std::erase(name, '-');
    return name;
}

}  // namespace game::testing
