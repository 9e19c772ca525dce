/*
 * Checks how a World loads and unloads scenes, reads resources, and keeps its objects, values,
 * services, clock, random numbers and stored data. Scenes are registered as builder functions, and
 * a load runs the builder and, in single mode, removes the objects of earlier scenes that were not
 * marked to be kept. Outside a frame LoadScene finishes before it returns; inside a frame it waits
 * for the next one, and asynchronous requests move on with Step. Resource roots are static and
 * shared by every world in the process, so code that changes them puts the old values back before
 * asserting anything that could leave early.
 */
#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/storage/KeyValueStore.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// A component with no hooks, used to find objects by type and to carry a number through a
// template.
struct Marker : Component {
    int value = 0;
};

class SceneTest : public ::testing::Test {
protected:
    SceneTest() {
        // Each builder makes one object with a distinct name, so FindObject tells which scene's
        // contents are present.
        world.RegisterScene("A", [](World& w) { w.CreateObject("FromA"); });
        world.RegisterScene("B", [](World& w) { w.CreateObject("FromB"); });
    }
    World world;
};

TEST_F(SceneTest, SingleLoadKeepsOnlyRunLongObjects) {
    world.LoadScene("A");
    SceneObject* keeper = world.CreateObject("Keeper");
    SceneObject* keeperChild = world.CreateObject("KeeperChild", keeper);
    world.KeepAcrossLoads(keeperChild);  // applies to the whole root
    // A Ref instead of a raw pointer, because it can still be tested after the load has freed the
    // object.
    Ref<SceneObject> fromA(world.FindObject("FromA"));

    world.LoadScene("B");
    EXPECT_FALSE(fromA);
    EXPECT_NE(world.FindObject("FromB"), nullptr);
    // Compared by pointer and not only by name: the kept objects must be the same instances, not
    // rebuilt ones.
    EXPECT_EQ(world.FindObject("Keeper"), keeper);
    EXPECT_EQ(world.FindObject("KeeperChild"), keeperChild);
    EXPECT_EQ(world.ActiveScene()->name, "B");
}

TEST_F(SceneTest, AdditiveLoadKeepsActiveSceneAndCanBeUnloaded) {
    world.LoadScene("A");
    // Additive mode leaves "A" active, so the newest scene is not necessarily the active one.
    world.LoadScene("B", LoadSceneMode::Additive);
    EXPECT_EQ(world.ActiveScene()->name, "A");
    EXPECT_EQ(world.LoadedScenes().size(), 2u);
    auto op = world.UnloadSceneAsync("B");
    ASSERT_TRUE(op);
    // The unload is only requested above; this step carries it out and marks the operation done.
    world.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(world.FindObject("FromB"), nullptr);
    ConsoleCapture capture(world.console);
    EXPECT_EQ(world.UnloadSceneAsync("A"), nullptr);  // the last scene stays
    EXPECT_EQ(capture.Count(LogSeverity::Error, "'A'"), 1);
}

TEST_F(SceneTest, UnloadAskedForByAnUnloadsCompletionRunsOnTheNextFrame) {
    world.RegisterScene("C", [](World& w) { w.CreateObject("FromC"); });
    world.LoadScene("A");
    world.LoadScene("B", LoadSceneMode::Additive);
    world.LoadScene("C", LoadSceneMode::Additive);
    std::shared_ptr<AsyncOperation> second;
    auto first = world.UnloadSceneAsync("B");
    ASSERT_TRUE(first);
    // The callback asks for another unload while the first is still being completed. The result
    // goes into a local that outlives both steps, so the request can be followed afterwards.
    first->completed = [this, &second](AsyncOperation&) { second = world.UnloadSceneAsync("C"); };
    world.Step();
    EXPECT_TRUE(first->IsDone());
    // The callback ran within the first step, so the request already exists here. It needs the
    // following step to be carried out.
    ASSERT_TRUE(second);
    world.Step();
    EXPECT_TRUE(second->IsDone());
    EXPECT_EQ(world.FindObject("FromC"), nullptr);
    EXPECT_EQ(world.LoadedScenes().size(), 1u);
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilReleased) {
    world.LoadScene("A");
    auto op = world.LoadSceneAsync("B");
    ASSERT_TRUE(op);
    // Has to be set before frames run, since otherwise the load would activate by itself. Ten
    // frames are then plenty to reach the hold.
    op->allowSceneActivation = false;
    world.RunFrames(10);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    // While the load is held, the old scene stays whole; its objects go only on activation.
    EXPECT_NE(world.FindObject("FromA"), nullptr);
    op->allowSceneActivation = true;
    // One step after the release is enough for the switch, because everything up to activation was
    // already finished.
    world.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(world.ActiveScene()->name, "B");
    EXPECT_EQ(world.FindObject("FromA"), nullptr);
}

TEST_F(SceneTest, LoadedHandlerRunsAfterActivationBeforeFirstFrame) {
    struct Probe : Component {
        // Keeps a pointer to the caller's vector, so the builder lambda passes the address of the
        // local log, which must outlive the probe's hooks.
        explicit Probe(std::vector<std::string>* log) : log(log) {}
        std::vector<std::string>* log;
        void OnActivated() override { log->push_back("activated"); }
        void OnFirstFrame() override { log->push_back("first"); }
    };
    std::vector<std::string> log;
    world.RegisterScene("P", [&log](World& w) { w.CreateObject("Probe")->AddComponent<Probe>(&log); });
    world.AddSceneLoadedHandler([&log](Scene&, LoadSceneMode) { log.push_back("loaded"); });
    // Activation happens while the scene is being built, the handler is told when the load is
    // complete, and the first-frame hook comes only once the object takes part in a frame.
    auto op = world.LoadSceneAsync("P");
    world.RunFrames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"activated", "loaded", "first"}));
}

TEST_F(SceneTest, UnknownSceneIsReportedAndNothingChanges) {
    world.LoadScene("A");
    ConsoleCapture capture(world.console);
    EXPECT_FALSE(world.LoadScene("Nowhere"));
    EXPECT_EQ(world.LoadSceneAsync("Nowhere"), nullptr);
    // One error for each of the two calls. They also signal failure differently: false from the
    // direct load, a null operation from the asynchronous one.
    EXPECT_EQ(capture.Count(LogSeverity::Error, "Nowhere"), 2);
    EXPECT_EQ(world.ActiveScene()->name, "A");
}

TEST_F(SceneTest, LoadRequestedInsideAFrameHappensAtTheNextFrame) {
    struct Loader : Component {
        void Tick() override {
            // Called from within a running frame, so the switch is put off. The flag makes the
            // loader ask just once, which matters because it is kept across the load and goes on
            // ticking afterwards.
            if (!done) GetWorld().LoadScene("B");
            done = true;
        }
        bool done = false;
    };
    world.LoadScene("A");
    SceneObject* loaderObject = world.CreateObject("Loader");
    loaderObject->AddComponent<Loader>();
    world.KeepAcrossLoads(loaderObject);
    world.Step();
    // The request was made during this step, yet "A" is still active at its end, so nothing
    // ticking in that frame loses its scene midway.
    EXPECT_EQ(world.ActiveScene()->name, "A");
    world.Step();
    EXPECT_EQ(world.ActiveScene()->name, "B");
}

TEST_F(SceneTest, LoadAskedForDuringALoadFollowsIt) {
    // Outside a frame, from the new scene's loaded handler and from its builder.
    std::vector<std::string> seen;
    world.AddSceneLoadedHandler([this, &seen](Scene& scene, LoadSceneMode) {
        seen.push_back(scene.name);
        // Asks for "B" only when "A" arrives. Without that check each load would ask for another
        // and the chain would not end.
        if (scene.name == "A") world.LoadScene("B");
    });
    // Registered second, to show that every handler hears about one scene before the next load
    // begins: "A again" comes before "B".
    world.AddSceneLoadedHandler([&seen](Scene& scene, LoadSceneMode) { seen.push_back(scene.name + " again"); });
    world.LoadScene("A");
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "A again", "B", "B again"}));
    EXPECT_EQ(world.ActiveScene()->name, "B");
    EXPECT_EQ(world.FindObject("FromA"), nullptr);

    world.RegisterScene("Chain", [](World& w) {
        w.CreateObject("FromChain");
        // The request comes from inside the builder, before "Chain" itself is complete. "Chain" is
        // still finished and announced first, then "A" loads, and the first handler adds "B" after
        // it.
        w.LoadScene("A");
    });
    seen.clear();
    world.LoadScene("Chain");
    EXPECT_EQ(seen, (std::vector<std::string>{"Chain", "Chain again", "A", "A again", "B", "B again"}));
    EXPECT_EQ(world.ActiveScene()->name, "B");
    // Each load in the chain is a single one, so the scenes passed through on the way are gone.
    EXPECT_EQ(world.LoadedScenes().size(), 1u);
}

TEST_F(SceneTest, QueuedDestroysOfObjectsAnUnloadTookAreDropped) {
    world.LoadScene("A");
    SceneObject* fromA = world.FindObject("FromA");
    // The component and its own object are both queued, so the queue holds two entries whose
    // targets the load below frees. The step must then skip both instead of touching freed memory.
    world.Destroy(fromA->AddComponent<Marker>());
    world.Destroy(fromA);
    world.LoadScene("B");  // between frames: the scene goes before the queued destroys run
    world.Step();
    EXPECT_EQ(world.FindObject("FromA"), nullptr);
    EXPECT_NE(world.FindObject("FromB"), nullptr);
}

TEST_F(SceneTest, ObjectsMadeByTeardownHooksGoWithTheUnloadedScene) {
    struct Spawner : Component {
        // Creates an object while its own scene is being taken apart, when a list of objects
        // gathered beforehand would not contain the new one.
        void OnTeardown() override { GetWorld().CreateObject("Leftover")->AddComponent<Marker>(); }
    };
    world.RegisterScene("Spawning", [](World& w) { w.CreateObject("Spawner")->AddComponent<Spawner>(); });
    world.LoadScene("Spawning");
    world.LoadScene("A");
    EXPECT_EQ(world.FindObject("Leftover"), nullptr);
    EXPECT_EQ(world.FindObjectsOfType<Marker>().size(), 0u);
    // Beyond the one named leftover, this checks that no remaining object still belongs to the
    // unloaded scene.
    for (SceneObject* o : world.Objects()) EXPECT_EQ(o->GetScene(), world.ActiveScene()) << o->Name();
}

TEST_F(SceneTest, TemplatesInstantiateUnderTheirBuilderName) {
    // The path is only the lookup key. The instance takes its name from the root object that the
    // builder returns, with nothing added.
    world.resources.RegisterTemplate("Prefabs/Singletons/Thing", [](World& w) {
        SceneObject* root = w.CreateObject("Thing");
        w.CreateObject("Part", root)->AddComponent<Marker>()->value = 7;
        return root;
    });
    auto asset = world.resources.Load<TemplateAsset>("Prefabs/Singletons/Thing");
    ASSERT_TRUE(asset);
    // The path exists but holds a template, so asking for text gives null instead of an asset of
    // another kind.
    EXPECT_FALSE(world.resources.Load<TextAsset>("Prefabs/Singletons/Thing"));  // kinds are matched
    SceneObject* instance = world.Instantiate(*asset);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->Name(), "Thing");
    EXPECT_EQ(instance->GetComponentInChildren<Marker>()->value, 7);
    EXPECT_EQ(world.resources.Load("Prefabs/Missing"), nullptr);
    EXPECT_FALSE(world.resources.Exists("Prefabs/Missing"));
    // A path that climbs out of the resource root gives null, like a missing resource.
    EXPECT_EQ(world.resources.Load("../etc/passwd"), nullptr);
}

TEST_F(SceneTest, DescriptorsWithValuesOfTheWrongTypeAreReportedNotThrown) {
    const std::string previousRoot = Resources::Root();
    // The process id in the folder name keeps test processes running at the same time out of each
    // other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("morv-descriptors-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "UI");
    // Each file is valid JSON with a wrongly typed value in a different spot: a string for a
    // number, a string inside an array, and a number for a string.
    std::ofstream(dir / "UI" / "Icon.sprite.json") << R"({"texture": "UI/Atlas", "width": "wide"})";
    std::ofstream(dir / "UI" / "Pivot.sprite.json") << R"({"pivot": ["left", 1]})";
    std::ofstream(dir / "UI" / "Label.font.json") << R"({"family": 3})";
    Resources::SetRoot(dir.string());
    ConsoleCapture capture(world.console);
    std::shared_ptr<Asset> icon, pivot, label;
    // The loads share one block, so an exception from an earlier one would also keep the later
    // ones from running.
    EXPECT_NO_THROW({
        icon = world.resources.Load("UI/Icon");
        pivot = world.resources.Load("UI/Pivot");
        label = world.resources.Load("UI/Label");
    });
    // The shared root goes back and the folder is removed before the results are compared.
    Resources::SetRoot(previousRoot);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(icon, nullptr);
    EXPECT_EQ(pivot, nullptr);
    EXPECT_EQ(label, nullptr);
    // One error per descriptor, so a failed load is neither silent nor reported twice.
    EXPECT_EQ(capture.Count(LogSeverity::Error, "Resource could not be read"), 3);
}

TEST_F(SceneTest, DescriptorNumbersThatFitNoFieldAreRefused) {
    struct Case {
        const char* file;  // under UI/, without the extension's ".json"
        const char* text;
        const char* error;
    };
    // The size values lie outside the 32-bit int range of -2147483648 to 2147483647: 3000000000
    // and 1e20 above it, -3e9 below it. The pivot's 1e300 is beyond the largest float. Textures
    // report such numbers with a different message from sprites and fonts, so each case carries
    // its own expected text.
    const Case cases[] = {
        {"Wide.sprite", R"({"width": 1e20})", "Resource could not be read"},
        {"Low.sprite", R"({"height": -3e9})", "Resource could not be read"},
        {"Long.sprite", R"({"width": 3000000000})", "Resource could not be read"},
        {"Far.sprite", R"({"pivot": [1e300, 0]})", "Resource could not be read"},
        {"Huge.font", R"({"family": "Sans", "size": 1e20})", "Resource could not be read"},
        {"Tiny.font", R"({"family": "Sans", "size": -3e9})", "Resource could not be read"},
        {"WideImage.texture", R"({"width": 1e20, "height": 4})", "invalid size"},
        {"LongImage.texture", R"({"width": 3000000000, "height": 4})", "invalid size"},
        {"LowImage.texture", R"({"width": 4, "height": -3e9})", "invalid size"},
    };
    const std::string previousRoot = Resources::Root();
    const auto dir = std::filesystem::temp_directory_path() / ("morv-numbers-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "UI");
    for (const Case& c : cases) std::ofstream(dir / "UI" / (std::string(c.file) + ".json")) << c.text;
    // The limits themselves must pass. The height has a fraction beyond the lowest int, but
    // dropping it gives -2147483648, which fits, so a range check on the raw number would refuse
    // too much.
    std::ofstream(dir / "UI" / "Fine.sprite.json") << R"({"width": 2147483647, "height": -2147483648.5, "pivot": [0, 1]})";
    Resources::SetRoot(dir.string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A new capture for each case, so the count of one error belongs to this file alone.
        ConsoleCapture capture(world.console);
        // Resource paths leave out the kind and the extension: "Wide.sprite" is cut at its first
        // dot and becomes "UI/Wide".
        const std::string path = std::string("UI/") + std::string(c.file).substr(0, std::string(c.file).find('.'));
        world.resources.UnloadUnused();
        std::shared_ptr<Asset> asset;
        EXPECT_NO_THROW(asset = world.resources.Load(path));
        EXPECT_EQ(asset, nullptr);
        EXPECT_EQ(capture.Count(LogSeverity::Error, c.error), 1);
    }
    auto fine = world.resources.Load<SpriteAsset>("UI/Fine");
    // Restored before ASSERT_NE, which returns from the function on failure and would otherwise
    // leave later tests reading from a deleted folder.
    Resources::SetRoot(previousRoot);
    std::filesystem::remove_all(dir);
    ASSERT_NE(fine, nullptr);
    EXPECT_EQ(fine->width, 2147483647);
    EXPECT_EQ(fine->height, -2147483648);
}

TEST_F(SceneTest, AsyncResourceLoadCompletesOnALaterFrame) {
    world.resources.RegisterTemplate("T", [](World& w) { return w.CreateObject("T"); });
    auto request = world.resources.LoadAsync("T");
    // Not done straight after the call, even though a template needs no file, so callers can count
    // on completion coming later.
    EXPECT_FALSE(request->IsDone());
    world.Step();
    world.Step();
    EXPECT_TRUE(request->IsDone());
    // The request holds its result as a general asset, so the kind is checked with a cast.
    EXPECT_TRUE(std::dynamic_pointer_cast<TemplateAsset>(request->asset));
}

TEST(WorldTest, TwoWorldsKeepTheirOwnValuesAndObjects) {
    struct Counter {
        int count = 0;
    };
    World first;
    World second;
    first.Value<Counter>().count = 3;
    // Reading a value that was never set creates a default one, here with a count of 0, and does
    // not find the one in the other world.
    EXPECT_EQ(second.Value<Counter>().count, 0);
    first.CreateObject("OnlyInFirst");
    EXPECT_EQ(second.FindObject("OnlyInFirst"), nullptr);
    first.Store().SetInt("k", 1);
    EXPECT_FALSE(second.Store().HasKey("k"));
    // Stepping a world also makes it the current one; MakeCurrent below does the same without
    // running a frame.
    second.Step();
    EXPECT_EQ(World::Current(), &second);
    first.MakeCurrent();
    EXPECT_EQ(World::Current(), &first);
}

TEST(WorldTest, AValueIsNotAServiceOfTheSameType) {
    struct Thing {
        Thing() = default;
        // Value uses the default constructor and Service the one that takes a World, so the flag
        // shows which of the two made an instance.
        explicit Thing(World&) : madeAsService(true) {}
        bool madeAsService = false;
    };
    World world;
    world.Value<Thing>();
    // FindService only looks and never creates, so it stays null until Service is called, even
    // though a value of the same type exists.
    EXPECT_EQ(world.FindService<Thing>(), nullptr);
    Thing& service = world.Service<Thing>();
    EXPECT_TRUE(service.madeAsService);
    EXPECT_EQ(world.FindService<Thing>(), &service);
    EXPECT_FALSE(world.Value<Thing>().madeAsService);
}

struct Shape : Component {};
// Derives from Shape, so it must appear in lists of either type.
struct Ball : Shape {};
/// Notes, as it is torn down, which of the shapes still read as live.
struct ShapeWatcher : Component {
    // Points at the caller's list instead of looking one up during teardown, so the same live list
    // is observed before, during and after the destruction.
    World::ComponentList<Shape>* shapes = nullptr;
    std::vector<bool>* seen = nullptr;
    void OnTeardown() override {
        for (std::size_t i = 0; i < shapes->size(); ++i) seen->push_back((*shapes)[i] != nullptr);
    }
};

TEST(WorldTest, ComponentsOfATypeAreKeptAsComponentsComeAndGo) {
    World world;
    SceneObject* first = world.CreateObject("First");
    Shape* shape = first->AddComponent<Shape>();
    first->AddComponent<Marker>();
    // Asked for after some exist: those are found too, in creation order with the later ones.
    World::ComponentList<Shape> shapes = world.ComponentsOfType<Shape>();
    SceneObject* second = world.CreateObject("Second");
    Ball* ball = second->AddComponent<Ball>();
    // Reads the list anew on each call, so the same helper shows its contents at different
    // moments.
    auto all = [&shapes] {
        std::vector<Shape*> out;
        for (std::size_t i = 0; i < shapes.size(); ++i) out.push_back(shapes[i]);
        return out;
    };
    EXPECT_EQ(all(), (std::vector<Shape*>{shape, ball}));
    EXPECT_EQ(world.ComponentsOfType<Ball>().size(), 1u);

    // Torn down, it reads as null while teardowns run and is gone once freed.
    std::vector<bool> seen;  // outlives the watcher
    // Added after the ball on the same object, so the ball has already been torn down when the
    // watcher looks. It sees the first shape as live and the ball as null, giving {true, false}.
    auto* watcher = second->AddComponent<ShapeWatcher>();
    watcher->shapes = &shapes;
    watcher->seen = &seen;
    world.Destroy(second);
    world.Step();
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_EQ(all(), (std::vector<Shape*>{shape}));
    first->AddComponent<Ball>();
    EXPECT_EQ(shapes.size(), 2u);
    // The first ball has been freed, so the new one is the only Ball, while the Shape list counts
    // two: the original shape and this ball.
    EXPECT_EQ(world.ComponentsOfType<Ball>().size(), 1u);
}

/// Two services and an object that uses the first one while it is torn down.
struct FirstService {
    explicit FirstService(World& w) : world(w) {}
    // Defined further down because its body names SecondService, which is not declared yet at this
    // point.
    ~FirstService();
    World& world;
    std::vector<std::string>* journal = nullptr;
};
struct SecondService {
    explicit SecondService(World& w) : world(w) {}
    ~SecondService() {
        // Writes through journal without a check, so the pointer must be set before the world is
        // destroyed. The line records whether the other service can still be looked up at this
        // moment.
        journal->push_back(std::string("second goes; first ") + (world.FindService<FirstService>() ? "listed" : "gone"));
    }
    World& world;
    std::vector<std::string>* journal = nullptr;
};
FirstService::~FirstService() {
    journal->push_back(std::string("first goes; second ") + (world.FindService<SecondService>() ? "listed" : "gone"));
}
struct ServiceUser : Component {
    std::vector<std::string>* journal = nullptr;
    void OnTeardown() override {
        // Uses FindService rather than Service, so that looking cannot create the service and hide
        // that it was gone.
        journal->push_back(std::string("user torn down; first ") + (GetWorld().FindService<FirstService>() ? "listed" : "gone"));
    }
};

TEST(WorldTest, ShutdownTearsDownObjectsThenFreesServicesNewestFirst) {
    std::vector<std::string> journal;
    {
        // The inner block ends the world while journal is still alive, since the destructors write
        // to it.
        World world;
        world.Service<FirstService>().journal = &journal;
        world.Service<SecondService>().journal = &journal;
        world.CreateObject("User")->AddComponent<ServiceUser>()->journal = &journal;
    }
    // Objects go first, so their teardown hooks can still reach services. Services then go in
    // reverse order of creation, so a later one can use an earlier one in its destructor, but not
    // the other way round.
    EXPECT_EQ(journal, (std::vector<std::string>{"user torn down; first listed", "second goes; first listed",
                                                 "first goes; second gone"}));
}

TEST(WorldTest, SameSeedSameRandomSequence) {
    WorldOptions options;
    options.seed = 42;
    World a(options);
    World b(options);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.random.Range(0, 1000), b.random.Range(0, 1000));
    // An empty or reversed range gives back its first bound, so Range(0, 0) is 0 and Range(5, 3)
    // is 5.
    EXPECT_EQ(a.random.Range(0, 0), 0);
    EXPECT_EQ(a.random.Range(5, 3), 5);
    for (int i = 0; i < 1000; ++i) {
        const int v = a.random.Range(-3, 3);
        EXPECT_GE(v, -3);
        // The upper bound is excluded for ints but allowed for floats, as the float check below
        // shows.
        EXPECT_LT(v, 3);
        const float f = a.random.Range(1.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f);
    }
}

TEST(WorldTest, TimeAdvancesOnTheSimulatedClockAndFixedStepsFollow) {
    struct Physics : Component {
        int steps = 0;
        void PhysicsTick() override { ++steps; }
    };
    World world;
    auto* p = world.CreateObject("P")->AddComponent<Physics>();
    world.RunFrames(60);
    EXPECT_EQ(world.time.frameCount, 60);
    // 60 frames of 1/60 s make one second. The comparison has a tolerance because the sum of the
    // frame times is not exact.
    EXPECT_NEAR(world.time.unscaledTime, 1.0, 1e-6);
    EXPECT_GE(p->steps, 49);  // 0.02 s steps over one second, the first frame's before it started
    EXPECT_LE(p->steps, 50);
    // The next 60 frames add half a second of scaled time but a full second of unscaled time,
    // taking the totals from 1.0 to 1.5 and 2.0.
    world.time.timeScale = 0.5f;
    world.RunFrames(60);
    EXPECT_NEAR(world.time.time, 1.5, 1e-4);
    EXPECT_NEAR(world.time.unscaledTime, 2.0, 1e-4);
}

} // namespace

namespace {

// Counts frames from a routine, not from a tick hook, so the number shows whether the routine
// itself lived on.
struct Ticker : Engine::Component {
    int ticks = 0;
    Engine::Routine Count() {
        for (;;) {
            co_await Engine::NextFrame();
            ++ticks;
        }
    }
};

TEST_F(SceneTest, RoutinesOnRunLongObjectsSurviveSingleLoads) {
    world.LoadScene("A");
    SceneObject* keeper = world.CreateObject("Keeper");
    world.KeepAcrossLoads(keeper);
    auto* kept = keeper->AddComponent<Ticker>();
    kept->StartRoutine(kept->Count());
    auto* doomed = world.FindObject("FromA")->AddComponent<Ticker>();
    doomed->StartRoutine(doomed->Count());
    world.RunFrames(2);
    world.LoadScene("B");
    world.RunFrames(3);
    // Two frames before the load and three after it, with none lost in between. The routine on the
    // object from "A" went with its scene, leaving one in the scheduler.
    EXPECT_EQ(kept->ticks, 5);
    EXPECT_EQ(world.Routines().Count(), 1u);
}

TEST(WorldStoreTest, FlushedValuesSurviveANewWorldOnTheSameDataFolder) {
    const std::string dir = ::testing::TempDir() + "morv-world-store-" + std::to_string(::getpid());
    {
        WorldOptions options;
        options.dataDir = dir;
        World world(options);
        world.Store().SetString("UserData", "{\"version\":1}");
        // Flushed explicitly, and the block then destroys the first world, so the second one can
        // get the value only from the folder.
        world.Store().Flush();
    }
    WorldOptions options;
    options.dataDir = dir;
    World reopened(options);
    EXPECT_EQ(reopened.Store().GetString("UserData"), "{\"version\":1}");
    std::filesystem::remove_all(dir);
}

} // namespace

TEST_F(SceneTest, GeneratedRootIsReadAfterThePackage) {
    const std::string previousRoot = Resources::Root();
    const std::string previousGenerated = Resources::GeneratedRoot();
    const auto base = std::filesystem::temp_directory_path() / ("morv-roots-" + std::to_string(::getpid()));
    std::filesystem::create_directories(base / "package" / "Data");
    std::filesystem::create_directories(base / "generated" / "Data");
    // The same key exists under both roots with different text, so the result tells which root was
    // read first. "Made" exists only under the second and shows the fallback.
    std::ofstream(base / "package" / "Data" / "Both.txt") << "package";
    std::ofstream(base / "generated" / "Data" / "Both.txt") << "generated";
    std::ofstream(base / "generated" / "Data" / "Made.txt") << "made";
    Resources::SetRoot((base / "package").string());
    Resources::SetGeneratedRoot((base / "generated").string());
    const auto both = Resources::LoadText("Data/Both");
    const auto made = world.resources.Load<TextAsset>("Data/Made");
    // From the package folder this path would lead to a file that does exist, so a false result
    // means that the climb was refused, not that the file was missing.
    const bool escapes = Resources::FileExists("../generated/Data/Made");
    Resources::SetGeneratedRoot("");
    const bool withoutSecondRoot = Resources::FileExists("Data/Made");
    // Results are gathered first and judged only after both roots are restored, because a failing
    // ASSERT_NE would return before any later clean-up.
    Resources::SetRoot(previousRoot);
    Resources::SetGeneratedRoot(previousGenerated);
    std::filesystem::remove_all(base);
    EXPECT_EQ(both.value_or(""), "package");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->text, "made");
    EXPECT_FALSE(escapes);
    EXPECT_FALSE(withoutSecondRoot);
}
