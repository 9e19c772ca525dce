/*
 * Checks how the two singleton bases find, create, report and drop their instance inside a World.
 * SceneProbe stands for the kind that belongs to the loaded scene, RunLongProbe for the kind that
 * outlives scene loads. The fixture registers small scenes by name; a test loads what it needs,
 * calls Instance() and reads the console capture to see what the lookup logged. Destroyed objects
 * are gone only after world.Step(), so tests step before they check for that.
 */
#include <gtest/gtest.h>

#include "framework/core/scene/PersistentSingletonComponent.h"
#include "framework/core/scene/SingletonComponent.h"
#include "platform/engine/World.h"

using namespace ZUNT::VR;
using Engine::ConsoleCapture;
using Engine::LogSeverity;
using Engine::Ref;
using Engine::SceneObject;
using Engine::World;

namespace {

class SceneProbe : public SingletonComponent<SceneProbe> {
public:
    int setting = 0;
    // Starts as true so that a false read later proves that OnCreate() ran and found no instance
    // registered yet.
    bool instanceSetDuringCreate = true;

protected:
    void OnCreate() override { instanceSetDuringCreate = HasInstance(); }
};

class RunLongProbe : public PersistentSingletonComponent<RunLongProbe> {
public:
    int setting = 0;
};

class SingletonTest : public ::testing::Test {
protected:
    SingletonTest() {
        // Settings 1 and 2 tell the placed copies apart, while an instance made on demand keeps
        // the default 0.
        world.RegisterScene("A", [](World& w) { w.CreateObject("PlacedA")->AddComponent<SceneProbe>()->setting = 1; });
        world.RegisterScene("B", [](World& w) { w.CreateObject("PlacedB")->AddComponent<SceneProbe>()->setting = 2; });
        world.RegisterScene("Empty", [](World&) {});
        world.RegisterScene("WithRunLongCopy", [](World& w) { w.CreateObject("Stray")->AddComponent<RunLongProbe>(); });
    }
    World world;
    // Built from world.console, so it has to be declared after world; it is then also destroyed
    // before it.
    ConsoleCapture capture{world.console};
};

TEST_F(SingletonTest, SceneSingletonFollowsTheLoadedScene) {
    world.LoadScene("A");
    EXPECT_FALSE(SceneProbe::HasInstance());
    EXPECT_FALSE(SceneProbe::HasInstance());  // asking does not create
    // Held as a Ref because it is tested again after its object has died, when a raw pointer would
    // dangle.
    Ref<SceneProbe> first = SceneProbe::Instance();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->setting, 1);
    EXPECT_TRUE(SceneProbe::HasInstance());

    world.LoadScene("B");
    EXPECT_FALSE(first);
    ASSERT_NE(SceneProbe::Instance(), nullptr);
    EXPECT_EQ(SceneProbe::Instance()->setting, 2);

    // No copy in the next scene: a bare one is made, named exactly after the class, and dies with the scene.
    world.LoadScene("Empty");
    Ref<SceneProbe> made = SceneProbe::Instance();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Name(), "SceneProbe");
    // The instance is registered only after OnCreate() has looked, so code in that hook cannot
    // count on HasInstance().
    EXPECT_FALSE(made->instanceSetDuringCreate);
    world.LoadScene("Empty");
    EXPECT_FALSE(made);
    EXPECT_EQ(capture.Lines().size(), 0u);
}

TEST_F(SingletonTest, InstanceReadsUnsetAsSoonAsItsObjectIsDestroyed) {
    world.LoadScene("A");
    SceneProbe* first = SceneProbe::Instance();
    SceneProbe::DestroyIfInstanceExists();
    EXPECT_FALSE(SceneProbe::HasInstance());  // before the end of the frame
    // The old pointer is only compared here, not followed, as its object is already marked for
    // destruction.
    EXPECT_NE(SceneProbe::Instance(), first);
    world.Step();
    // Step() finishes the pending destroy of the first copy, which must not clear the replacement
    // made in the meantime.
    EXPECT_TRUE(SceneProbe::HasInstance());
}

TEST_F(SingletonTest, SeveralSceneCopiesGiveOneErrorAndTheFirst) {
    world.LoadScene("A");
    SceneObject* second = world.CreateObject("Second");
    second->AddComponent<SceneProbe>()->setting = 9;
    SceneObject* inactive = world.CreateObject("Inactive");
    inactive->AddComponent<SceneProbe>();
    inactive->SetActive(false);

    // The candidates hold settings 1, 9 and 0; the copy that came with the scene was created first
    // and wins.
    EXPECT_EQ(SceneProbe::Instance()->setting, 1);
    EXPECT_EQ(capture.Texts(LogSeverity::Error),
              std::vector<std::string>{"[SingletonComponent] Multiple instances found for singleton class SceneProbe"});

    // Destroying a copy that is not the instance leaves the instance alone.
    world.Destroy(second);
    world.Step();
    EXPECT_EQ(SceneProbe::Instance()->setting, 1);
    EXPECT_EQ(capture.Lines().size(), 1u);
}

TEST_F(SingletonTest, InactivePlacedCopyIsNotFound) {
    world.LoadScene("Empty");
    SceneObject* inactive = world.CreateObject("Inactive");
    SceneProbe* placed = inactive->AddComponent<SceneProbe>();
    inactive->SetActive(false);
    // The lookup passes over the inactive copy and makes a fresh object, which the class name on
    // it confirms.
    SceneProbe* instance = SceneProbe::Instance();
    EXPECT_NE(instance, placed);
    EXPECT_EQ(instance->Name(), "SceneProbe");
}

TEST_F(SingletonTest, TemplateIsUsedAndRenamed) {
    // The path ends in the class name. Setting 7 shows that the template was built instead of a
    // bare component, which would hold 0.
    world.resources.RegisterTemplate("Prefabs/Singletons/SceneProbe", [](World& w) {
        SceneObject* root = w.CreateObject("SceneProbe(Template)");
        root->AddComponent<SceneProbe>()->setting = 7;
        return root;
    });
    world.LoadScene("Empty");
    SceneProbe* instance = SceneProbe::Instance();
    EXPECT_EQ(instance->setting, 7);
    EXPECT_EQ(instance->Name(), "SceneProbe");
}

TEST_F(SingletonTest, TemplateWithoutTheComponentIsReportedOnceAndReplaced) {
    int built = 0;
    // Counts the builds, so the test can tell a repeated lookup from a repeated creation.
    world.resources.RegisterTemplate("Prefabs/Singletons/RunLongProbe", [&built](World& w) {
        ++built;
        return w.CreateObject("Broken");
    });
    RunLongProbe* instance = RunLongProbe::Instance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(RunLongProbe::Instance(), instance);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(instance->Name(), "RunLongProbe");
    EXPECT_EQ(capture.Count(LogSeverity::Error, "[PersistentSingletonComponent] Singleton template Prefabs/Singletons/RunLongProbe has no RunLongProbe component"), 1);
    world.Step();
    EXPECT_EQ(world.FindObject("Broken"), nullptr);

    // Made again after an explicit destroy: still no second report.
    RunLongProbe::DestroyIfInstanceExists();
    world.Step();
    EXPECT_NE(RunLongProbe::Instance(), nullptr);
    // The second creation tries the template again, so built goes from 1 to 2, yet the error count
    // stays at 1: the report is remembered beyond the life of the instance.
    EXPECT_EQ(built, 2);
    EXPECT_EQ(capture.Count(LogSeverity::Error), 1);
}

TEST_F(SingletonTest, PersistentSingletonSurvivesLoadsAndRemovesPlacedCopies) {
    world.LoadScene("WithRunLongCopy");
    Ref<SceneObject> stray(world.FindObject("Stray"));
    Ref<RunLongProbe> instance = RunLongProbe::Instance();
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->Name(), "RunLongProbe");
    // The placed copy is not adopted: Instance() logs the error, marks Stray for destruction and
    // returns a separate object.
    EXPECT_NE(instance->GetSceneObject(), stray.Get());
    EXPECT_EQ(capture.Texts(LogSeverity::Error),
              std::vector<std::string>{"[PersistentSingletonComponent] You cannot have RunLongProbe preloaded in the scene!"});
    world.Step();
    EXPECT_FALSE(stray);

    world.LoadScene("A");
    EXPECT_TRUE(instance);
    EXPECT_EQ(RunLongProbe::Instance(), instance.Get());

    // A copy arriving once the instance exists is not looked for and lives on beside it.
    world.LoadScene("WithRunLongCopy");
    world.Step();
    EXPECT_EQ(RunLongProbe::Instance(), instance.Get());
    EXPECT_NE(world.FindObject("Stray"), nullptr);
    EXPECT_EQ(capture.Count(LogSeverity::Error), 1);
}

TEST_F(SingletonTest, EachWorldHasItsOwnInstance) {
    RunLongProbe* mine = RunLongProbe::Instance();
    mine->setting = 1;
    World other;
    // Instance() takes no world argument and answers for the current one, so the switch must come
    // before the checks on other.
    other.MakeCurrent();
    EXPECT_FALSE(RunLongProbe::HasInstance());
    RunLongProbe* theirs = RunLongProbe::Instance();
    EXPECT_NE(theirs, mine);
    EXPECT_EQ(&theirs->GetWorld(), &other);
    world.MakeCurrent();
    EXPECT_EQ(RunLongProbe::Instance(), mine);
}

} // namespace
