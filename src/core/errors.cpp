// Out-of-line anchor for the error classes.
#include "core/errors.hpp"
