/*
 * Checks how a GeneralDialog dresses itself from its template's settings, and how the typed show
 * function reports a wrong template. The fixture registers a template built from a DialogLook and
 * shows it by name, so a test goes through the lookup by name as well as the dialog's own setup.
 * The tests then read the dialog's nodes directly: which buttons are active, how large they are
 * and what text they hold.
 */
#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/resources/ResourceStore.h"
#include "tests/ui/layers/LayerFixture.h"
#include "ui/layers/GeneralDialog.h"

namespace rebound {
namespace {

// The two flags decide whether a button is given a background, and a button without one is
// expected to be hidden. The content is raw text in which a line break is still written as a
// backslash and an n.
struct DialogLook {
    const char* content;
    bool negative;
    bool positive;
};

// A general dialog's template as the game builds one: the text and a row of two buttons.
engine::Template GeneralTemplate(const std::string& name, const DialogLook& look) {
    return engine::Template(name, [name, look] {
        auto root = std::make_unique<engine::Node>(name);
        auto& dialog = root->AddComponent<GeneralDialog>();
        dialog.m_Content = look.content;
        const engine::ImageResource background{"UIRes/default.png", 240, 96};
        // A background left unset is the case under test, so nothing is assigned when the flag is
        // false.
        if (look.negative) dialog.m_ButtonNegativeBg = background;
        if (look.positive) dialog.m_ButtonPositiveBg = background;
        root->CreateChild("content").AddComponent<engine::Text>();
        engine::Node& buttons = root->CreateChild("buttons");
        for (std::string_view button : {GeneralDialog::BUTTON_NEGATIVE, GeneralDialog::BUTTON_POSITIVE}) {
            engine::Node& node = buttons.CreateChild(std::string(button));
            node.AddComponent<engine::Image>();
            node.SetTag("Button");
        }
        return root;
    });
}

class GeneralDialogTest : public testing::LayerFixture {
protected:
    GeneralDialog* Show(const std::string& name, const DialogLook& look) {
        // Must come before the show call, which gets just the name and has to find the template
        // under the folder prefix.
        engine::ResourceStore::RegisterTemplate(std::string(GeneralDialog::TEMPLATE_FOLDER) + name,
                                                GeneralTemplate(name, look));
        return GeneralDialog::ShowGeneralDialog(name, manager);
    }
    static std::string Text(const GeneralDialog& d) {
        return d.mContentText->GetComponent<engine::Text>()->text;
    }
};

TEST_F(GeneralDialogTest, TheButtonsFollowTheirBackgroundsAndTheTextTakesLineBreaks) {
    manager.PushLayer("A", false);
    // The doubled backslash in the source puts two characters, a backslash and an n, into the
    // string. The dialog has to turn them into one real line break.
    GeneralDialog* plain = Show("Notice", {"first\\nsecond", false, false});
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(Text(*plain), "first\nsecond");
    EXPECT_FALSE(plain->mButtonNegative->ActiveSelf());
    EXPECT_FALSE(plain->mButtonPositive->ActiveSelf());
    // With both buttons hidden the row around them is hidden too; one visible button, as in the
    // second dialog below, keeps it.
    EXPECT_FALSE(plain->mButtons->ActiveSelf());
    EXPECT_TRUE(plain->canEscape);
    // The enter animation has to end first, because a dialog that may not click ignores Dismiss.
    Settle();
    plain->Dismiss(false);

    GeneralDialog* ask = Show("Ask", {"sure?", false, true});
    ASSERT_NE(ask, nullptr);
    EXPECT_FALSE(ask->mButtonNegative->ActiveSelf());
    EXPECT_TRUE(ask->mButtonPositive->ActiveSelf());
    EXPECT_TRUE(ask->mButtons->ActiveSelf());
    // The button takes the size of its background image, 240 by 96, as no size was set on the
    // node.
    EXPECT_EQ(ask->mButtonPositive->Transform().Size(), (engine::Vec2{240, 96}));
    // The text ends in a lone backslash with no n after it. It must stay as it is, while the pair
    // earlier in the same string becomes a line break.
    ask->SetContentText("a\\nb\\");
    EXPECT_EQ(Text(*ask), "a\nb\\");
}

TEST_F(GeneralDialogTest, ShowByTypeReportsAMissingTemplateOrComponent) {
    manager.PushLayer("A", false);
    // An empty pointer stands for a template that was not found; it must throw rather than return
    // null.
    EXPECT_THROW(Dialog::Show<GeneralDialog>(std::shared_ptr<const engine::Template>()), std::logic_error);
    auto notGeneral = std::make_shared<engine::Template>("Bare", [] {
        auto root = std::make_unique<engine::Node>("Bare");
        root->AddComponent<Dialog>();
        return root;
    });
    try {
        // The template builds a plain Dialog, so the template is there but the requested type is
        // not. The message has to name both the type and the template.
        Dialog::Show<GeneralDialog>(notGeneral);
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "No Component GeneralDialog found in Bare");
    }
}

}  // namespace
}  // namespace rebound
