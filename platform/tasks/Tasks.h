#pragma once
// Everything of the task library in one include.
#include "platform/tasks/Awaiters.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/WhenAll.h"
