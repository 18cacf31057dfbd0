#pragma once
// A core header that reaches up into ui.
#include "ui/UIManager.h"
