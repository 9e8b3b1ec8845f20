// The map's layer drawing lives in the render library, which needs no widgets, so that the
// command-line tool draws the same map; the views keep including it by this name.
#pragma once

#include "render/layerdrawing.h"
