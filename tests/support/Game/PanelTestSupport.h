/*
 * Lets tests run asynchronous panel code frame by frame against a panel manager with its canvases
 * and a keyboard. Start launches a task detached and returns a handle that shares its state with
 * the coroutine. Await steps frames until that handle is done, then rethrows the task's error or
 * returns its value. The fixture runs the same reset before and after a case, and setup builds the
 * canvases, manager, keyboard and input provider on top of it.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "GameInputs/InputProvider.h"
#include "Platform/Assets/TemplateRegistry.h"
#include "Platform/Async/Async.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Input/Keyboard.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Canvas.h"
#include "UI/PanelSystem/PanelManager.h"
#include "support/PlatformFixture.h"

namespace game::testing {

// A task started detached and watched: frames are driven until it ends.
template <typename T>
struct Running {
    // Held by shared pointer so that copies of the handle see one outcome, and the detached
    // coroutine can still write it after the test's own handle is gone.
    std::shared_ptr<std::optional<T>> result = std::make_shared<std::optional<T>>();
    std::shared_ptr<std::exception_ptr> error = std::make_shared<std::exception_ptr>();
    std::shared_ptr<bool> done = std::make_shared<bool>(false);

    bool Done() const { return *done; }
    // False while the task runs and after a success, since the error is still null then.
    // Rethrowing is how the stored exception's type is found.
    bool Canceled() const {
        if (!*error) return false;
        try {
            std::rethrow_exception(*error);
        } catch (const platform::OperationCanceledException&) {
            return true;
        } catch (...) {
            return false;
        }
    }
    // Copies the result, so it can be read again; throws std::bad_optional_access if the task
    // failed or has not ended.
    T Value() const { return result->value(); }
};

template <typename T>
Running<T> Start(platform::Task<T> task) {
    Running<T> running;
    // The lambda takes parameters instead of captures because these are kept in the coroutine
    // frame, while captures would die with the temporary lambda at the first suspension.
    platform::Forget([](platform::Task<T> t, Running<T> r) -> platform::Task<> {
        try {
            r.result->emplace(co_await std::move(t));
        } catch (...) {
            *r.error = std::current_exception();
        }
        *r.done = true;
    }(std::move(task), running));
    return running;
}

// Wraps the task to yield true, so tasks without a value share the same handle and error path.
inline Running<bool> Start(platform::Task<> task) {
    return Start([](platform::Task<> t) -> platform::Task<bool> {
        co_await std::move(t);
        co_return true;
    }(std::move(task)));
}

// The selection of a UI event system, held by hand.
class FakeEventSystem : public IUiEventSystem {
public:
    platform::WeakRef<platform::GameObject> CurrentSelectedGameObject() const override { return selected; }
    void SetSelectedGameObject(platform::WeakRef<platform::GameObject> target) override { selected = target; }
    platform::WeakRef<platform::GameObject> selected;
};

// The five layers of the game scene, the panel manager and a keyboard for the input provider.
class PanelFixture : public PlatformFixture {
protected:
    void SetUp() override {
        ResetAll();
        for (int i = 0; i < CanvasTypeCount; ++i) {
            auto* object = platform::GameObject::Create("Canvas" + std::to_string(i));
            canvases[i] = object->AddComponent<platform::Canvas>();
        }
        manager = PanelManager::Instance();
        manager->SetupCanvases(canvases[0], canvases[1], canvases[2], canvases[3], canvases[4]);
        keyboard = &platform::InputSystem::Instance().AddDevice<platform::Keyboard>();
        input = InputProvider::Instance();
    }
    void TearDown() override { ResetAll(); }

    void ResetAll() {
        InputProvider::DestroyInstance();
        platform::InputSystem::Instance().Reset();
        ResetPlatform();
        platform::DestroyDetachedTasks();
        PanelManager::ResetForTesting();
        keyboard = nullptr;
    }

    template <typename T>
    T Await(platform::Task<T> task, int frameLimit = 600) {
        auto running = Start(std::move(task));
        FramesUntil([&] { return running.Done(); }, frameLimit);
        EXPECT_TRUE(running.Done()) << "the task did not end";
        if (*running.error) std::rethrow_exception(*running.error);
        // After a timeout the failed expectation does not stop the test, and this throws because
        // the result is empty.
        return running.Value();
    }
    void Await(platform::Task<> task, int frameLimit = 600) {
        auto running = Start(std::move(task));
        FramesUntil([&] { return running.Done(); }, frameLimit);
        EXPECT_TRUE(running.Done()) << "the task did not end";
        if (*running.error) std::rethrow_exception(*running.error);
    }

    // One Cancel press (escape), then its release, a frame each.
    void PressCancel() { Tap("escape"); }
    void PressSubmit() { Tap("f"); }
    // Takes two frames, so the press and the release are each seen in a frame of their own.
    void Tap(const char* key) {
        keyboard->QueueKey(key, true);
        Frames(1);
        keyboard->QueueKey(key, false);
        Frames(1);
    }

    platform::Canvas* canvases[CanvasTypeCount]{};
    PanelManager* manager = nullptr;
    InputProvider* input = nullptr;
    platform::Keyboard* keyboard = nullptr;
};

}  // namespace game::testing
