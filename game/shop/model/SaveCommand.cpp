/*
 * Running the command asks the shared scheduler for a save.
 */
#include "game/shop/model/SaveCommand.h"

#include "framework/saves/SaveContext.h"

namespace Veltro::Granulo {

void SaveCommand::ExecuteSync() { saveScheduler_->ScheduleSave(); }

}  // namespace Veltro::Granulo
