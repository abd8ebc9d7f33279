#pragma once

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"
#include "UI/PanelSystem/PanelParameter.h"

namespace game {

// Asks the yes-or-no dialog with the texts of the bag and waits for the answer. The dialog is gone
// afterwards, also when the wait was cancelled or failed (the error goes on to the caller); a dialog
// that could not be shown answers false.
platform::Task<bool> AskConfirmAsync(PanelParameterPtr texts, platform::CancellationToken ct);

}  // namespace game
