/*
 * Exercises the tweeners against real objects in a small world and checks the number, transform,
 * colour or material value they write. A test builds an inactive object, adds a tweener through a
 * helper that sets it up before switching the object on, then plays it with a constant curve so
 * the blend factor is known exactly. The result can mostly be read straight after the play call,
 * without stepping the world. Setup order matters, since tweeners take their original values,
 * offset origins and default targets when they are created. The material tests build on the same
 * fixture and add a material shared between renderers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "framework/core/tween/ColorTweener.h"
#include "framework/core/tween/FloatTweener.h"
#include "framework/core/tween/MaterialAlphaTweener.h"
#include "framework/core/tween/MaterialColorTweener.h"
#include "framework/core/tween/MaterialFloatTweener.h"
#include "framework/core/tween/MaterialTextureOffsetTweener.h"
#include "framework/core/tween/MaterialTextureScaleTweener.h"
#include "framework/core/tween/MaterialTextureTweener.h"
#include "framework/core/tween/ParticleBulkAlphaTweener.h"
#include "framework/core/tween/PositionOffsetTweener.h"
#include "framework/core/tween/PositionTweener.h"
#include "framework/core/tween/RotationAroundAxisTweener.h"
#include "framework/core/tween/RotationOffsetTweener.h"
#include "framework/core/tween/RotationTweener.h"
#include "framework/core/tween/ScaleTweener.h"
#include "framework/core/tween/SpriteAlphaTweener.h"
#include "framework/core/tween/SpriteColorTweener.h"
#include "framework/core/tween/SpriteCrossFadeTweener.h"
#include "framework/core/tween/UIAnchoredPositionOffsetTweener.h"
#include "framework/core/tween/UIAnchoredPositionTweener.h"
#include "framework/core/tween/UICanvasGroupAlphaTweener.h"
#include "framework/core/tween/UIGraphicAlphaTweener.h"
#include "framework/core/tween/UIGraphicColorTweener.h"
#include "framework/core/tween/UIGraphicCrossFadeTweener.h"
#include "framework/core/tween/UIImageAlphaTweener.h"
#include "framework/core/tween/UIImageColorTweener.h"
#include "framework/core/tween/UIImageFillRateTweener.h"
#include "framework/core/tween/UIRawImageTextureOffsetTweener.h"
#include "framework/core/tween/UIRawImageTextureScaleTweener.h"
#include "framework/core/tween/UIRawImageTextureTweener.h"
#include "framework/core/tween/UITextAlphaTweener.h"
#include "framework/core/tween/UITextColorTweener.h"
#include "framework/core/tween/Vector2Tweener.h"
#include "framework/core/tween/Vector3Tweener.h"
#include "framework/core/tween/Vector4Tweener.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace ZUNT::VR;
using Engine::AnimationCurve;
using Engine::Color;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector4;

namespace {

// Compares by distance with a strict limit of 1e-4, so rounding in the transform maths passes. The
// description is left empty, and gmock then builds the failure text from the matcher's name.
MATCHER_P(Near3, expected, "") { return glm::distance(arg, expected) < 1e-4f; }
// Both sides are converted to Vector4 first, which lets colours be compared too. Alpha then counts
// as the fourth component, so a wrong alpha fails the match just as a wrong red does.
MATCHER_P(Near4, expected, "") { return glm::distance(Vector4(arg), Vector4(expected)) < 1e-4f; }

// GoogleTest builds a new fixture for each test, so objects and materials made in one test cannot
// leak into the next.
class TweenerKindsTest : public ::testing::Test {
protected:
    Engine::World world;

    // Switching the object off first delays the creation of components added afterwards until it
    // is switched on. That leaves room to place the object and set up the tweener before the
    // tweener records anything.
    SceneObject* Inactive(const char* name, SceneObject* parent = nullptr) {
        SceneObject* o = world.CreateObject(name, parent);
        o->SetActive(false);
        return o;
    }
    /// Adds a tweener to an inactive object, sets it up and switches the object on.
    template <class T>
    T* Add(SceneObject* object, const std::function<void(T&)>& configure = {}) {
        // The order of these steps is the point of the helper: add while inactive, configure, then
        // activate. If activation came before configuration, the tweener would be created with its
        // default values, and originals or a chosen material index would be taken from those.
        T* t = object->AddComponent<T>();
        // With no configure argument the std::function is empty and tests as false. Calling it
        // anyway would throw std::bad_function_call.
        if (configure) configure(*t);
        object->SetActive(true);
        return t;
    }
    /// Hands the kind exactly this curve value (a constant curve, applied inside Play).
    static void Apply(Tweener& t, float value) {
        // The curve stays on the tweener after this call, so later world steps keep using the same
        // factor until Apply is called again with another value.
        t.animationCurve = AnimationCurve::Constant(0.0f, 1.0f, value);
        t.PlayForward();
    }
};

// --- generic kinds -----------------------------------------------------------------

TEST_F(TweenerKindsTest, GenericKindsBlendUnclampedAndUntweenedComponentsTakeZero) {
    // From 0 to 1 makes the current value equal to the curve value, so a factor outside 0..1 shows
    // directly whether the blend is clamped.
    auto* f = Add<FloatTweener>(Inactive("F"), [](FloatTweener& t) { t.SetFromToValues(0.0f, 1.0f); });
    EXPECT_FLOAT_EQ(f->Current(), 0.0f);  // nothing applied yet
    // 0 + (1 - 0) * 1.2 gives 1.2. A clamped blend would stop at 1 here, and at 0 for the -0.5
    // below.
    Apply(*f, 1.2f);
    EXPECT_FLOAT_EQ(f->Current(), 1.2f);
    Apply(*f, -0.5f);
    EXPECT_FLOAT_EQ(f->Current(), -0.5f);

    auto* v3 = Add<Vector3Tweener>(Inactive("V3"), [](Vector3Tweener& t) {
        t.from = Vector3(0, 0, 0);
        t.to = Vector3(10, 20, 30);
        t.tweenY = false;
    });
    // Halfway gives x = 5 and z = 15. Y would be 10 if it were tweened; a generic kind has no
    // target to read a present value from, so it reports 0.
    Apply(*v3, 0.5f);
    EXPECT_THAT(v3->Current(), Near3(Vector3(5, 0, 15)));

    auto* v2 = Add<Vector2Tweener>(Inactive("V2"), [](Vector2Tweener& t) {
        t.from = Vector2(2, 2);
        t.to = Vector2(4, 6);
        t.tweenX = false;
    });
    // Y is 2 + (6 - 2) * 0.5 = 4. X reports 0 even though both of its ends are non-zero, so the 0
    // cannot come from the blend.
    Apply(*v2, 0.5f);
    EXPECT_EQ(v2->Current(), Vector2(0, 4));

    auto* v4 = Add<Vector4Tweener>(Inactive("V4"), [](Vector4Tweener& t) {
        t.from = Vector4(1, 1, 1, 1);
        t.to = Vector4(3, 3, 3, 3);
        t.tweenW = false;
    });
    Apply(*v4, 0.5f);
    EXPECT_EQ(v4->Current(), Vector4(2, 2, 2, 0));

    auto* c = Add<ColorTweener>(Inactive("C"), [](ColorTweener& t) {
        t.from = Color(1, 0, 0, 1);
        t.to = Color(0, 0, 1, 0);
    });
    // Alpha blends along with the colour channels: red and alpha go from 1 to 0 and stand at 0.75,
    // while blue goes from 0 to 1 and stands at 0.25.
    Apply(*c, 0.25f);
    EXPECT_THAT(c->Current(), Near4(Color(0.75f, 0, 0.25f, 0.75f)));
}

// Separates three things: the values in use, the current value from the last apply, and the
// originals recorded at creation. Changing the first leaves the other two alone.
TEST_F(TweenerKindsTest, OriginalsAreTheValuesOfCreationAndNewValuesWaitForTheNextApply) {
    auto* f = Add<FloatTweener>(Inactive("F"), [](FloatTweener& t) { t.SetFromToValues(2.0f, 4.0f); });
    Apply(*f, 1.0f);
    // Sets new ends without applying them, so the current value is still 4, the old end.
    f->SetFromToValues(10.0f, 20.0f);
    EXPECT_FLOAT_EQ(f->Current(), 4.0f);
    // The tweener is still playing with the constant curve of 1, so one step applies the new ends
    // and lands on 20.
    world.Step();
    EXPECT_FLOAT_EQ(f->Current(), 20.0f);
    EXPECT_FLOAT_EQ(f->OriginalFrom(), 2.0f);
    EXPECT_FLOAT_EQ(f->OriginalTo(), 4.0f);
}

// --- transforms ------------------------------------------------------------------------

TEST_F(TweenerKindsTest, PositionTweenerKeepsThePresentValueOnAxesNotTweened) {
    // Runs the same blend in world and in local space. The parent stands at x = 100, so the two
    // give different places: x = 5 in world space is -95 locally, while x = 5 in local space is
    // 105 in the world. A mix-up of the spaces would therefore fail.
    for (bool local : {false, true}) {
        SCOPED_TRACE(local);
        SceneObject* parent = world.CreateObject("Parent");
        parent->GetTransform().SetPosition(Vector3(100, 0, 0));
        SceneObject* o = Inactive("P", parent);
        o->GetTransform().SetLocalPosition(Vector3(0, 7, 0));
        auto* t = Add<PositionTweener>(o, [&](PositionTweener& p) {
            p.from = Vector3(0, 0, 0);
            p.to = Vector3(10, 20, 30);
            p.tweenY = false;
            p.useLocal = local;
        });
        // No target was set, so the tweener takes the transform of its own object.
        EXPECT_EQ(t->Target(), &o->GetTransform());
        Apply(*t, 0.5f);
        if (local) EXPECT_THAT(o->GetTransform().LocalPosition(), Near3(Vector3(5, 7, 15)));
        else EXPECT_THAT(o->GetTransform().Position(), Near3(Vector3(5, 7, 15)));
    }
}

// The position written is the offset origin plus the blended value. The origin is taken at
// creation, which is why the object is placed before Add switches it on.
TEST_F(TweenerKindsTest, PositionOffsetTweenerMovesFromWhereItStood) {
    SceneObject* o = Inactive("Riser");
    o->GetTransform().SetPosition(Vector3(1, 2, 3));
    auto* t = Add<PositionOffsetTweener>(o, [](PositionOffsetTweener& p) {
        p.from = Vector3(0, 0, 0);
        p.to = Vector3(0, 1, 0);
    });
    EXPECT_THAT(t->OffsetOrigin(), Near3(Vector3(1, 2, 3)));
    Apply(*t, 0.0f);
    EXPECT_THAT(o->GetTransform().Position(), Near3(Vector3(1, 2, 3)));
    // Measured from the fixed origin, not from the last position: y = 2 + 1 = 3. Playing
    // repeatedly therefore does not add up.
    Apply(*t, 1.0f);
    EXPECT_THAT(o->GetTransform().Position(), Near3(Vector3(1, 3, 3)));
    // Takes the present position (1, 3, 3) as the new origin, so the same full offset now ends at
    // y = 4.
    t->RefreshOffsetOrigin();
    Apply(*t, 1.0f);
    EXPECT_THAT(o->GetTransform().Position(), Near3(Vector3(1, 4, 3)));
    // An origin given by hand replaces the recorded one on all three axes, so x and z drop to 0
    // although the offset on them is 0.
    t->SetOffsetOrigin(Vector3(0, 0, 0));
    Apply(*t, 0.5f);
    EXPECT_THAT(o->GetTransform().Position(), Near3(Vector3(0, 0.5f, 0)));
}

// The setter takes quaternions, but what is stored and blended is Euler angles in degrees. A turn
// of -30 is stored as 330, so the midpoint to 30 is (330 + 30) / 2 = 180.
TEST_F(TweenerKindsTest, RotationTweenerBlendsTheStoredAnglesWithoutAShortWay) {
    SceneObject* o = Inactive("Turner");
    auto* t = Add<RotationTweener>(o);
    t->SetFromToValues(Engine::Math::Euler(0, -30, 0), Engine::Math::Euler(0, 30, 0));
    EXPECT_NEAR(t->from.y, 330.0f, 0.01f);
    EXPECT_NEAR(t->to.y, 30.0f, 0.01f);
    Apply(*t, 0.5f);
    EXPECT_NEAR(t->CurrentEuler().y, 180.0f, 0.01f);  // through 180, not through 0
    EXPECT_NEAR(o->GetTransform().EulerAngles().y, 180.0f, 0.01f);
    EXPECT_NEAR(Engine::Math::Angle(t->CurrentQuaternion(), o->GetTransform().Rotation()), 0.0f, 0.01f);
}

// The x angle of 20 is read from the transform and kept, while y reaches its end of 90. Taking x
// from the blend would give 0 and flatten the tilt.
TEST_F(TweenerKindsTest, RotationTweenerAxesNotTweenedKeepThePresentAngles) {
    SceneObject* o = Inactive("Turner");
    o->GetTransform().SetEulerAngles(Vector3(20, 0, 0));
    auto* t = Add<RotationTweener>(o, [](RotationTweener& r) {
        r.from = Vector3(0, 0, 0);
        r.to = Vector3(0, 90, 0);
        r.tweenX = false;
    });
    Apply(*t, 1.0f);
    EXPECT_THAT(o->GetTransform().EulerAngles(), Near3(Vector3(20, 90, 0)));
}

// Adds the blended angles to those the object had at creation: y = 40 + 20 * 0.5 = 50. X is not
// tweened, so its 5 degrees are left out and the x angle stays 0.
TEST_F(TweenerKindsTest, RotationOffsetTweenerAddsToTheAnglesOfCreation) {
    SceneObject* o = Inactive("Nodder");
    o->GetTransform().SetEulerAngles(Vector3(0, 40, 0));
    auto* t = Add<RotationOffsetTweener>(o, [](RotationOffsetTweener& r) {
        r.from = Vector3(0, 0, 0);
        r.to = Vector3(10, 20, 0);
        r.tweenX = false;
    });
    Apply(*t, 0.5f);
    EXPECT_THAT(o->GetTransform().EulerAngles(), Near3(Vector3(0, 50, 0)));
    // CurrentQuaternion holds the offset alone, 10 degrees, not the 50 degrees the transform ends
    // up with.
    EXPECT_NEAR(Engine::Math::Angle(t->CurrentQuaternion(), Engine::Math::Euler(0, 10, 0)), 0.0f, 0.01f);
}

// This kind does not write an absolute angle. On an apply it rotates the target by the current
// value minus the previous one, so it can share the target with other code that turns it.
TEST_F(TweenerKindsTest, RotationAroundAxisTurnsByTheChangeOfValue) {
    SceneObject* o = Inactive("Wheel");
    auto* t = Add<RotationAroundAxisTweener>(o, [](RotationAroundAxisTweener& r) {
        r.SetFromToValues(0.0f, 90.0f);
        r.axis = Vector3(0, 1, 0);
        r.durationSecs = 0.5f;
    });
    const auto yaw = [&] { return o->GetTransform().EulerAngles().y; };
    t->PlayForward();
    // 0.6 seconds runs past the 0.5 second duration, so the value has surely reached its end of
    // 90.
    world.RunSeconds(0.6);
    EXPECT_NEAR(yaw(), 90.0f, 0.01f);
    t->PlayForward();  // the value drops back to 0 at once: the wheel turns back
    EXPECT_NEAR(yaw(), 0.0f, 0.01f);
    world.RunSeconds(0.6);
    EXPECT_NEAR(yaw(), 90.0f, 0.01f);

    // A turn by someone else stays.
    o->GetTransform().SetEulerAngles(Vector3(0, 100, 0));
    // The value is already 90, so the change is 0 and nothing is turned. A kind that wrote
    // absolute angles would pull the wheel back from 100 to 90.
    t->SkipToEnd();
    EXPECT_NEAR(yaw(), 100.0f, 0.01f);
}

// The tilt makes the two spaces tell apart: turning 90 degrees about world up would swing the
// object's own up vector from -x onto the z axis, while turning about its own up leaves it in
// place.
TEST_F(TweenerKindsTest, RotationAroundAxisInOwnSpaceUsesTheTargetsAxis) {
    SceneObject* o = Inactive("Tilted");
    o->GetTransform().SetEulerAngles(Vector3(0, 0, 90));  // own up now points along world -x
    auto* t = Add<RotationAroundAxisTweener>(o, [](RotationAroundAxisTweener& r) {
        r.SetFromToValues(0.0f, 90.0f);
        r.axis = Vector3(0, 1, 0);
        r.axisSpace = RotationAroundAxisTweener::Space::Self;
    });
    const Vector3 upBefore = o->GetTransform().Up();
    Apply(*t, 1.0f);
    EXPECT_THAT(o->GetTransform().Up(), Near3(upBefore));  // turning about its own up keeps it
    // The last value is remembered as the base for the next change; a following apply of 90 would
    // turn by nothing.
    EXPECT_FLOAT_EQ(t->PrevValue(), 90.0f);
}

// Y goes halfway from 1 to 2, giving 1.5. X and z start at 2 and 3, values the blend would not
// produce at this factor, so finding them unchanged shows they were kept.
TEST_F(TweenerKindsTest, ScaleTweenerWithOnlyYPulsesHeight) {
    SceneObject* o = Inactive("Pulse");
    o->GetTransform().SetLocalScale(Vector3(2, 1, 3));
    auto* t = Add<ScaleTweener>(o, [](ScaleTweener& s) {
        s.from = Vector3(1);
        s.to = Vector3(2);
        s.tweenX = false;
        s.tweenZ = false;
    });
    Apply(*t, 0.5f);
    EXPECT_THAT(o->GetTransform().LocalScale(), Near3(Vector3(2, 1.5f, 3)));
}

// The tweener sits on one object and drives the transform of another, which is then destroyed.
// Playing on must neither crash nor fall back to the tweener's own transform, so that scale stays
// at 1.
TEST_F(TweenerKindsTest, AMissingTargetIsSkipped) {
    SceneObject* o = Inactive("Lost");
    SceneObject* other = world.CreateObject("Other");
    auto* t = Add<ScaleTweener>(o, [&](ScaleTweener& s) {
        s.SetTarget(&other->GetTransform());
        // An axis that is not tweened keeps the target's present value, so this covers reading
        // from the lost target as well as writing to it.
        s.tweenX = false;
    });
    world.Destroy(other);
    world.Step();
    Apply(*t, 1.0f);
    world.Step();
    EXPECT_EQ(t->Target(), nullptr);
    EXPECT_EQ(o->GetTransform().LocalScale(), Vector3(1));
}

// --- canvas -----------------------------------------------------------------------------

TEST_F(TweenerKindsTest, AnchoredPositionKinds) {
    SceneObject* a = Inactive("A");
    // The rectangle is fetched and placed before the tweener is added, so the default target and,
    // for the offset kind below, the origin are taken from a known position.
    auto& rectA = Engine::UI::RectTransform::Require(*a);
    rectA.SetAnchoredPosition(Vector2(3, 4));
    auto* plain = Add<UIAnchoredPositionTweener>(a, [](UIAnchoredPositionTweener& t) {
        t.from = Vector2(0, 0);
        t.to = Vector2(10, 10);
        t.tweenY = false;
    });
    EXPECT_EQ(plain->Target(), &rectA);
    Apply(*plain, 0.5f);
    EXPECT_EQ(rectA.AnchoredPosition(), Vector2(5, 4));

    SceneObject* b = Inactive("B");
    auto& rectB = Engine::UI::RectTransform::Require(*b);
    rectB.SetAnchoredPosition(Vector2(3, 4));
    auto* offset = Add<UIAnchoredPositionOffsetTweener>(b, [](UIAnchoredPositionOffsetTweener& t) {
        t.from = Vector2(0, 0);
        t.to = Vector2(10, 10);
        t.tweenY = false;
    });
    // X is the origin plus the blend, 3 + 5 = 8, where the plain kind above gave 5. Y is not
    // tweened and stays at its origin of 4.
    Apply(*offset, 0.5f);
    EXPECT_EQ(rectB.AnchoredPosition(), Vector2(8, 4));
    offset->RefreshOffsetOrigin();
    EXPECT_EQ(offset->OffsetOrigin(), Vector2(8, 4));
}

// Alpha kinds change the alpha channel and leave red, green and blue alone; colour kinds overwrite
// all four channels. Several tweeners share one component here, but the world is not stepped, so a
// check sees the write of the Apply just before it and not a later one from an older tweener.
TEST_F(TweenerKindsTest, AlphaKindsKeepTheColourAndColourKindsReplaceIt) {
    const Color start(0.2f, 0.4f, 0.6f, 1.0f);
    // The two colours differ in alpha as well, so the checks show that colour kinds blend alpha
    // too.
    const Color red(1, 0, 0, 1), blue(0, 0, 1, 0);

    SceneObject* g = Inactive("Graphic");
    auto* image = g->AddComponent<Engine::UI::Image>();
    image->color = start;
    auto* graphicAlpha = Add<UIGraphicAlphaTweener>(g, [](UIGraphicAlphaTweener& t) { t.SetFromToValues(1, 0); });
    EXPECT_EQ(graphicAlpha->Target(), image);
    // Runs from 1 down to 0, so a factor of 0.75 leaves an alpha of 0.25.
    Apply(*graphicAlpha, 0.75f);
    EXPECT_THAT(image->color, Near4(Color(0.2f, 0.4f, 0.6f, 0.25f)));

    SceneObject* i = Inactive("Image");
    auto* image2 = i->AddComponent<Engine::UI::Image>();
    image2->color = start;
    auto* imageAlpha = Add<UIImageAlphaTweener>(i, [](UIImageAlphaTweener& t) { t.SetFromToValues(0, 1); });
    Apply(*imageAlpha, 0.5f);
    EXPECT_THAT(image2->color, Near4(Color(0.2f, 0.4f, 0.6f, 0.5f)));
    auto* fill = i->AddComponent<UIImageFillRateTweener>();  // added to an active object: created now
    fill->SetFromToValues(0, 1);
    Apply(*fill, 0.3f);
    EXPECT_FLOAT_EQ(image2->FillAmount(), 0.3f);

    SceneObject* tx = Inactive("Text");
    auto* text = tx->AddComponent<Engine::UI::Text>();
    text->color = start;
    auto* textAlpha = Add<UITextAlphaTweener>(tx, [](UITextAlphaTweener& t) { t.SetFromToValues(0, 1); });
    Apply(*textAlpha, 0.1f);
    EXPECT_THAT(text->color, Near4(Color(0.2f, 0.4f, 0.6f, 0.1f)));
    auto* textColor = tx->AddComponent<UITextColorTweener>();
    textColor->SetFromToValues(red, blue);
    // Red and blue at the halfway point give an alpha of 0.5, replacing the 0.1 left by the alpha
    // tweener on the same text.
    Apply(*textColor, 0.5f);
    EXPECT_THAT(text->color, Near4(Color(0.5f, 0, 0.5f, 0.5f)));

    auto* graphicColor = g->AddComponent<UIGraphicColorTweener>();
    graphicColor->SetFromToValues(red, blue);
    Apply(*graphicColor, 1.0f);
    EXPECT_THAT(image->color, Near4(blue));
    auto* imageColor = i->AddComponent<UIImageColorTweener>();
    imageColor->SetFromToValues(red, blue);
    // A factor of 0 still writes the start colour in full, so the alpha of 0.5 from before becomes
    // 1.
    Apply(*imageColor, 0.0f);
    EXPECT_THAT(image2->color, Near4(red));

    SceneObject* s = Inactive("Sprite");
    auto* sprite = s->AddComponent<Engine::SpriteRenderer>();
    sprite->color = start;
    auto* spriteAlpha = Add<SpriteAlphaTweener>(s, [](SpriteAlphaTweener& t) { t.SetFromToValues(1, 0); });
    Apply(*spriteAlpha, 0.5f);
    EXPECT_THAT(sprite->color, Near4(Color(0.2f, 0.4f, 0.6f, 0.5f)));
    auto* spriteColor = s->AddComponent<SpriteColorTweener>();
    spriteColor->SetFromToValues(red, blue);
    Apply(*spriteColor, 0.5f);
    EXPECT_THAT(sprite->color, Near4(Color(0.5f, 0, 0.5f, 0.5f)));
}

TEST_F(TweenerKindsTest, CanvasGroupAlpha) {
    SceneObject* o = Inactive("Group");
    auto* group = o->AddComponent<Engine::UI::CanvasGroup>();
    auto* t = Add<UICanvasGroupAlphaTweener>(o, [](UICanvasGroupAlphaTweener& c) { c.SetFromToValues(0, 1); });
    EXPECT_EQ(t->Target(), group);
    Apply(*t, 0.4f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.4f);
}

// The first target gets the current value as its alpha and the second gets one minus it. Colour
// channels stay as they were, so images with different tints can be faded into each other.
TEST_F(TweenerKindsTest, CrossFadesSumToOneAndLeaveTheColours) {
    SceneObject* o = Inactive("Fade");
    SceneObject* a = world.CreateObject("A");
    SceneObject* b = world.CreateObject("B");
    auto* ga = a->AddComponent<Engine::UI::Image>();
    auto* gb = b->AddComponent<Engine::UI::Image>();
    ga->color = Color(1, 0, 0, 1);
    gb->color = Color(0, 1, 0, 1);
    auto* ui = Add<UIGraphicCrossFadeTweener>(o, [&](UIGraphicCrossFadeTweener& t) {
        t.SetFromToValues(1, 0);
        t.SetTargets(ga, gb);
    });
    Apply(*ui, 0.75f);  // current 0.25
    EXPECT_THAT(ga->color, Near4(Color(1, 0, 0, 0.25f)));
    EXPECT_THAT(gb->color, Near4(Color(0, 1, 0, 0.75f)));

    auto* sa = a->AddComponent<Engine::SpriteRenderer>();
    auto* sb = b->AddComponent<Engine::SpriteRenderer>();
    auto* sprite = o->AddComponent<SpriteCrossFadeTweener>();
    sprite->SetFromToValues(1, 0);
    EXPECT_EQ(sprite->TargetFrom(), nullptr);  // no default targets
    sprite->Play(false);                        // and nothing to write: no harm
    // Targets can be given after creation and after an earlier play; the next apply picks them up.
    sprite->SetTargets(sa, sb);
    Apply(*sprite, 0.75f);
    EXPECT_FLOAT_EQ(sa->color.a, 0.25f);
    EXPECT_FLOAT_EQ(sb->color.a, 0.75f);
}

// Three kinds write to one rectangle of x, y, width and height, and must leave alone the parts
// they do not own. Each check therefore starts from what the kind before left behind.
TEST_F(TweenerKindsTest, RawImageTextureRectangleKinds) {
    SceneObject* o = Inactive("Raw");
    auto* raw = o->AddComponent<Engine::UI::RawImage>();
    raw->uvRect = Engine::UI::Rect(0, 0, 2, 2);
    auto* offset = Add<UIRawImageTextureOffsetTweener>(o, [](UIRawImageTextureOffsetTweener& t) {
        t.from = Vector2(0, 0);
        t.to = Vector2(1, 0);
    });
    // X moves to 0.5 and the size of 2 by 2 is untouched.
    Apply(*offset, 0.5f);
    EXPECT_EQ(raw->uvRect, Engine::UI::Rect(0.5f, 0, 2, 2));

    auto* scale = o->AddComponent<UIRawImageTextureScaleTweener>();
    scale->SetFromToValues(Vector2(1, 1), Vector2(3, 3));
    scale->tweenY = false;
    Apply(*scale, 0.5f);
    EXPECT_EQ(raw->uvRect, Engine::UI::Rect(0.5f, 0, 2, 2));  // width 2 from the blend, height kept
    // Width and height have the same ends, so a tweened height would be 3 here as well. It stays 2
    // because y is switched off.
    Apply(*scale, 1.0f);
    EXPECT_EQ(raw->uvRect, Engine::UI::Rect(0.5f, 0, 3, 2));

    auto* whole = o->AddComponent<UIRawImageTextureTweener>();  // offset first, then size
    whole->SetFromToValues(Vector4(0), Vector4(0.25f, 0.5f, 4, 8));
    // In this four-part value z is the width, so the width stays at the 3 set above while the
    // height goes to 8.
    whole->tweenZ = false;
    Apply(*whole, 1.0f);
    EXPECT_EQ(raw->uvRect, Engine::UI::Rect(0.25f, 0.5f, 3, 8));
}

// --- materials ---------------------------------------------------------------------------

class MaterialKindsTest : public TweenerKindsTest {
protected:
    // Held by the fixture and given to several renderers, so a test can tell whether a tweener
    // wrote to the common material or to a renderer's own instance.
    std::shared_ptr<Engine::Material> shared = Engine::Material::Create("Test/Shared");
    Engine::MeshRenderer* Mesh(SceneObject* o) {
        auto* r = o->AddComponent<Engine::MeshRenderer>();
        r->SetSharedMaterial(shared);
        return r;
    }
};

// The tweener works on the material instance of its renderer, not on the shared one. Halving the
// alpha must show on this renderer, while the shared material keeps an alpha of 1 and the other
// renderer still points to it.
TEST_F(MaterialKindsTest, OnlyTheTweenersRendererChanges) {
    shared->SetColor("_Color", Color(0.2f, 0.4f, 0.6f, 1.0f));
    SceneObject* o = Inactive("Faded");
    auto* mine = Mesh(o);
    auto* theirs = Mesh(world.CreateObject("Other"));
    // No property name is given, so this relies on the default, which the checks below show to be
    // "_Color".
    auto* t = Add<MaterialAlphaTweener>(o, [](MaterialAlphaTweener& m) { m.SetFromToValues(1, 0); });
    EXPECT_EQ(t->TargetRenderer(), mine);
    ASSERT_NE(t->Target(), nullptr);
    EXPECT_NE(t->Target(), shared.get());
    Apply(*t, 0.5f);
    EXPECT_THAT(mine->GetMaterial()->GetColor("_Color"), Near4(Color(0.2f, 0.4f, 0.6f, 0.5f)));
    EXPECT_FLOAT_EQ(shared->GetColor("_Color").a, 1.0f);
    EXPECT_EQ(theirs->SharedMaterial(), shared);
}

TEST_F(MaterialKindsTest, ColourKindWritesTheMaterialOfItsIndex) {
    auto second = Engine::Material::Create("Test/Second");
    SceneObject* o = Inactive("Two");
    auto* r = o->AddComponent<Engine::MeshRenderer>();
    r->SetSharedMaterials({shared, second});
    auto* t = Add<MaterialColorTweener>(o, [](MaterialColorTweener& m) {
        // The index has to be set before the object is switched on, because the material is picked
        // by index at creation. Changing it later does not choose again, as the second tweener
        // below shows.
        m.materialIndex = 1;
        m.colorPropertyName = "_TintColor";
        m.SetFromToValues(Color(0), Color(1, 1, 0, 1));
    });
    Apply(*t, 1.0f);
    const auto materials = r->GetMaterials();
    EXPECT_THAT(materials[1]->GetColor("_TintColor"), Near4(Color(1, 1, 0, 1)));
    EXPECT_FALSE(materials[0]->HasProperty("_TintColor"));
    // The second material passed in stays without the property, which shows that the write went to
    // the renderer's instance of it.
    EXPECT_FALSE(second->HasProperty("_TintColor"));

    auto* outOfRange = o->AddComponent<MaterialColorTweener>();  // created at once with index 0
    outOfRange->materialIndex = 5;
    outOfRange->SetTarget(r);  // a renderer gives its first material, whatever the index
    EXPECT_EQ(outOfRange->Target(), r->GetMaterial().get());
}

// Handing over a material also hands over its lifetime: the tweener destroys the material it
// targets when it is torn down. A caller who still needs that material must not pass it in
// directly.
TEST_F(MaterialKindsTest, FloatKindWritesAHandedOverMaterialAndDestroysItsMaterialAtTeardown) {
    SceneObject* o = Inactive("Dissolve");
    auto* r = Mesh(o);
    auto* t = Add<MaterialFloatTweener>(o, [](MaterialFloatTweener& m) {
        m.propertyName = "_Cutoff";
        m.SetFromToValues(0, 1);
    });
    Apply(*t, 0.25f);
    // Keeps a reference to the first instance, so it can still be inspected after the tweener has
    // moved on to another material.
    std::shared_ptr<Engine::Material> own = r->GetMaterial();
    EXPECT_FLOAT_EQ(own->GetFloat("_Cutoff"), 0.25f);

    auto handed = Engine::Material::Create("Test/Handed");
    // Redirects the writes but leaves the renderer link as it was. From here on the first instance
    // keeps its 0.25.
    t->SetTarget(handed);
    EXPECT_EQ(t->TargetRenderer(), r);
    Apply(*t, 0.75f);
    EXPECT_FLOAT_EQ(handed->GetFloat("_Cutoff"), 0.75f);
    EXPECT_FLOAT_EQ(own->GetFloat("_Cutoff"), 0.25f);

    world.Destroy(t);
    world.Step();
    // The pointer held here keeps the object readable, so its destroyed flag can be asked after
    // teardown. The first instance was no longer the target and survives.
    EXPECT_TRUE(handed->IsDestroyed());
    EXPECT_FALSE(own->IsDestroyed());
}

TEST_F(MaterialKindsTest, TextureKinds) {
    SceneObject* o = Inactive("Scroller");
    auto* r = Mesh(o);
    auto* whole = Add<MaterialTextureTweener>(o, [](MaterialTextureTweener& m) {
        m.SetFromToValues(Vector4(0), Vector4(2, 2, 0.1f, 0));  // size first, then offset
    });
    Apply(*whole, 1.0f);
    std::shared_ptr<Engine::Material> m = r->GetMaterial();
    EXPECT_EQ(m->GetTextureScale("_MainTex"), Vector2(2, 2));
    // The offset is widened to three components with a zero z so that the tolerant matcher can be
    // used; 0.1 has no exact float form.
    EXPECT_THAT(Vector3(m->GetTextureOffset("_MainTex"), 0), Near3(Vector3(0.1f, 0, 0)));

    auto* offset = o->AddComponent<MaterialTextureOffsetTweener>();
    offset->SetFromToValues(Vector2(0), Vector2(1, 1));
    // X keeps the 0.1 written by the tweener before, and y goes to 0.5.
    offset->tweenX = false;
    Apply(*offset, 0.5f);
    EXPECT_THAT(Vector3(m->GetTextureOffset("_MainTex"), 0), Near3(Vector3(0.1f, 0.5f, 0)));

    auto* scale = o->AddComponent<MaterialTextureScaleTweener>();
    // The name is changed after creation and still takes effect, so it is read when the value is
    // applied. The main texture keeps its own scale.
    scale->texturePropertyName = "_DetailTex";
    scale->SetFromToValues(Vector2(1), Vector2(3));
    Apply(*scale, 0.5f);
    EXPECT_EQ(m->GetTextureScale("_DetailTex"), Vector2(2, 2));
    EXPECT_EQ(m->GetTextureScale("_MainTex"), Vector2(2, 2));
    EXPECT_EQ(offset->Target(), m.get());  // every kind on the object shares the renderer's own instance
}

// Covers the cases the search must leave out: a child without the tint property, a grandchild, a
// child with no renderer and the root's own renderer. That leaves A and C, in child order.
TEST_F(MaterialKindsTest, ParticleBulkAlphaFadesTheTintOfDirectChildrenOnly) {
    SceneObject* root = Inactive("Effect");
    // Builds a child with its own material. Without tint it gets "_Color" instead of "_TintColor",
    // and the tweener then passes it over.
    const auto addSystem = [&](SceneObject* parent, const char* name, bool tint) {
        SceneObject* child = world.CreateObject(name, parent);
        child->AddComponent<Engine::ParticleSystem>()->playOnAwake = false;
        auto* renderer = child->AddComponent<Engine::ParticleSystemRenderer>();
        auto material = Engine::Material::Create("Particles/Test");
        if (tint) material->SetColor("_TintColor", Color(0.5f, 0.5f, 0.5f, 1.0f));
        else material->SetColor("_Color", Color(1.0f));
        renderer->SetSharedMaterial(material);
        return renderer;
    };
    auto* a = addSystem(root, "A", true);
    auto* b = addSystem(root, "B", false);
    auto* c = addSystem(root, "C", true);
    auto* deep = addSystem(root->Find("C"), "Deep", true);
    world.CreateObject("Empty", root);
    root->AddComponent<Engine::ParticleSystem>()->playOnAwake = false;  // the own object is not searched
    auto* own = root->AddComponent<Engine::ParticleSystemRenderer>();
    own->SetSharedMaterial(Engine::Material::Create("Particles/Test"));
    own->SharedMaterial()->SetColor("_TintColor", Color(1.0f));

    // The children must all be in place by now, since the materials are collected when this call
    // switches the root on.
    auto* t = Add<ParticleBulkAlphaTweener>(root, [](ParticleBulkAlphaTweener& p) { p.SetFromToValues(1, 0); });
    // Stops the test on a wrong count, because the lines below index into the list.
    ASSERT_EQ(t->Materials().size(), 2u);
    EXPECT_EQ(t->Materials()[0], a->GetMaterial());
    EXPECT_EQ(t->Materials()[1], c->GetMaterial());
    // The alpha goes to 0.5 and the grey of A is kept.
    Apply(*t, 0.5f);
    EXPECT_THAT(a->GetMaterial()->GetColor("_TintColor"), Near4(Color(0.5f, 0.5f, 0.5f, 0.5f)));
    EXPECT_FLOAT_EQ(c->GetMaterial()->GetColor("_TintColor").a, 0.5f);
    EXPECT_FALSE(b->GetMaterial()->HasProperty("_TintColor"));
    EXPECT_FLOAT_EQ(deep->SharedMaterial()->GetColor("_TintColor").a, 1.0f);
    EXPECT_FLOAT_EQ(own->SharedMaterial()->GetColor("_TintColor").a, 1.0f);
}

} // namespace
