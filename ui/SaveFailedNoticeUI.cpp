/*
 * Runs one pass of the notice as a coroutine, with listeners on the two fade events setting the
 * flags it waits for.
 */
#include "ui/SaveFailedNoticeUI.h"

#include "engine/Object.h"

#include <memory>

namespace hearts {

void SaveFailedNoticeUI::Tell() {
    GetObject().SetActive(true);
    // An earlier pass is dropped, so its pending Hide cannot cut the new one short.
    StopAllTasks();
    StartTask(ShowAndHide());
}

engine::Task SaveFailedNoticeUI::ShowAndHide() {
    // The flags are shared with the listeners, so they stay valid even if the coroutine is stopped
    // first.
    auto shown = std::make_shared<bool>(false);
    auto hidden = std::make_shared<bool>(false);
    // Bound before Show, so a fade that finishes at once is not missed.
    const auto onShown = showingFinished.Add(this, [shown] { *shown = true; });
    Show();
    // Awaiters are named: GCC 12 mishandles lambda temporaries inside a co_await expression.
    engine::WaitAwaiter showing = engine::WaitUntil([shown] { return *shown; });
    co_await showing;
    showingFinished.Remove(onShown);
    co_await engine::WaitSeconds(readingSeconds);
    const auto onHidden = hidingFinished.Add(this, [hidden] { *hidden = true; });
    Hide();
    engine::WaitAwaiter hiding = engine::WaitUntil([hidden] { return *hidden; });
    co_await hiding;
    hidingFinished.Remove(onHidden);
    GetObject().SetActive(false);
}

} // namespace hearts
