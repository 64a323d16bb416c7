// Placeholder until the savings action is declared.
#include "model/models.hpp"
