/*
 * Opens the tutorial stage through the shared fixture and checks that its picture panel shows at
 * most one lesson picture. The test calls the window directly and reads the active flag of each
 * picture after each change.
 */
#include "game/guidance/windows/FishingTutorialWindow.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/fishing/FishingTutorialTestSupport.h"

using namespace FishingTutorialTest;
using namespace ZUNT::VR::Morv;
using Picture = FishingTutorialWindow::ImageType;

namespace {

class FishingTutorialWindowTest : public TutorialFixture {
protected:
    // Gives one flag per picture in the order of the images list, so a single comparison covers
    // both the shown picture and the hidden ones.
    static std::vector<bool> Shown(const FishingTutorialWindow& window) {
        std::vector<bool> shown;
        for (const auto& image : window.images) shown.push_back(image->ActiveSelf());
        return shown;
    }
};

// The tutorial stage carries the picture panel, one hidden picture per lesson; showing one hides the rest.
TEST_F(FishingTutorialWindowTest, TheStagesPanelShowsOnePictureAtATime) {
    Client& c = OpenTutorial();
    auto* window = dynamic_cast<FishingTutorialWindow*>(Tutorial(c)->tutorialWindow.Get());
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->images.size(), static_cast<size_t>(FishingTutorialWindow::IMAGE_TYPE_COUNT));
    EXPECT_EQ(Shown(*window), (std::vector<bool>{false, false, false, false}));

    struct Case {
        Picture picture;
        std::vector<bool> shown;
    };
    // The position of true is the enum value: Cast 0, Hook 1, Battle 2, Pull 3. Each step starts
    // with the previous picture still visible, so hiding is tested too.
    for (const Case& k : {Case{Picture::Hook, {false, true, false, false}}, Case{Picture::Pull, {false, false, false, true}},
                          Case{Picture::Cast, {true, false, false, false}}, Case{Picture::Battle, {false, false, true, false}}}) {
        window->ShowImage(k.picture);
        EXPECT_EQ(Shown(*window), k.shown) << static_cast<int>(k.picture);
    }
    window->HideImages();
    EXPECT_EQ(Shown(*window), (std::vector<bool>{false, false, false, false}));

    // A panel with fewer pictures shows none for the missing type, and still hides the others.
    window->ShowImage(Picture::Cast);
    // Cast at index 0 stays visible, while Pull's index 3 now lies past the end of the list.
    window->images.resize(2);
    window->ShowImage(Picture::Pull);
    EXPECT_EQ(Shown(*window), (std::vector<bool>{false, false}));
    EXPECT_EQ(c.Errors(), 0) << c.ErrorText();
}

} // namespace
