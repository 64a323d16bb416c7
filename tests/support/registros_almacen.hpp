// The record store as lists of its records, for tests that check a failed step left it as it was.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "orm/classinfo.hpp"
#include "orm/manager.hpp"
#include "orm/model.hpp"

namespace nvtest {

// Every registry of the store, named by the first class that keeps it (its subclasses share it):
// its records as class and id, in order.
inline std::map<std::string, std::vector<std::string>> registrosDelAlmacen() {
  std::map<std::string, std::vector<std::string>> r;
  std::set<const orm::Manager*> vistos;
  for (const orm::ClassInfo* c : orm::allClasses()) {
    if (!c->registry() || !vistos.insert(c->registry()).second) continue;
    std::vector<std::string>& l = r[c->moduleName() + "." + c->name()];
    for (const orm::Model* m : *c->registry()->all())
      l.push_back(std::string(m->className()) + " " + std::to_string(m->id()));
  }
  return r;
}

}  // namespace nvtest
