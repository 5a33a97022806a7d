#pragma once
// Scene files set, bindings call and the scenario runner reports components' fields and
// operations by name; one missing from a class's table would silently drop a value. This checks
// a table of classes against the names they must declare, and that they declare no other field.
#include "platform/scene/ComponentType.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sctest {

struct DeclaredNames {
  const char* type;
  std::vector<std::string> fields;
  std::vector<std::string> ops;
};

inline void expectDeclared(const std::vector<DeclaredNames>& cases) {
  for (const DeclaredNames& c : cases) {
    const sc::ComponentType* t = sc::ComponentRegistry::get().find(c.type);
    ASSERT_NE(t, nullptr) << c.type << " is not registered";
    for (const std::string& f : c.fields) EXPECT_NE(t->field(f), nullptr) << c.type << "." << f;
    for (const std::string& o : c.ops) EXPECT_NE(t->op(o), nullptr) << c.type << "." << o;
    EXPECT_EQ(t->fields.size(), c.fields.size()) << c.type;
  }
}

}  // namespace sctest
