#pragma once

#include <functional>
#include <string>

#include "framework/interaction/ui/UI3DGroup.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Ref.h"

namespace Engine {
class SceneObject;
namespace UI {
class Image;
class Text;
} // namespace UI
} // namespace Engine

namespace ZUNT::VR::Morv {

/// The private room id as it stands, with reset, edit and OK.
class LobbyConfirmRoomId : public ZUNT::VR::UI3DGroup {
public:
    using Callback = std::function<void()>;

    Engine::Ref<Engine::UI::Text> idText;
    Engine::Ref<Engine::SceneObject> emptyIdText;

    void SetData(const std::string& id, Callback onSubmitReset, Callback onSubmitOk, Callback onSubmitEdit, Callback onCancel);
    void OnSubmitReset();
    void OnSubmitOk();
    void OnSubmitEdit();
    void OnCancelPressed() override;

private:
    Callback onSubmitReset;
    Callback onSubmitOk;
    Callback onSubmitEdit;
    Callback onCancel;
};

/// The keypad editor of the private room id: an id is accepted empty (back
/// to random matching) or full at six characters.
class LobbyEditRoomId : public ZUNT::VR::UI3DGroup {
public:
    static constexpr std::size_t ID_MAX_DIGIT = 6;

    Engine::Ref<Engine::UI::Text> idText;
    Engine::Ref<Engine::SceneObject> emptyIdText;
    Engine::Ref<Engine::UI::Image> okButtonImage;
    Engine::Color enableButtonColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color disableButtonColor{0.5f, 0.5f, 0.5f, 1.0f};

    void SetData(const std::string& id, std::function<void()> onSubmitCancel, std::function<void(const std::string&)> onSubmitOk);
    /// Appends one key's characters unless the id is full.
    void OnSubmitCharacter(const std::string& character);
    void OnSubmitClear();
    void OnSubmitErase();
    void OnSubmitCancel();
    void OnSubmitOk();
    void OnCancelPressed() override;

    const std::string& Id() const { return id; }
    /// OK takes the id as it stands.
    bool CanSubmit() const { return id.empty() || id.size() == ID_MAX_DIGIT; }

private:
    void SetId(std::string value);

    std::string id;
    std::function<void()> onSubmitCancel;
    std::function<void(const std::string&)> onSubmitOk;
};

/// One key of the room id keypad.
class LobbyEditCharacterInput : public Engine::Component {
public:
    std::string character;
    Engine::Ref<LobbyEditRoomId> editRoomId;

    void OnSubmit();
};

} // namespace ZUNT::VR::Morv
