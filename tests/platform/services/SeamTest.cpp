/*
 * Tests a seam, a process-wide slot for a lookup function, and the scoped object that installs a
 * lookup in it. Installing puts a function in the slot, and leaving the scope restores the one
 * before, so installs have to end in reverse order, as nested scopes do.
 */
#include "platform/services/Installed.h"
#include "platform/services/Seam.h"

#include <gtest/gtest.h>

namespace {

struct Recipient {
  virtual ~Recipient() = default;
};
struct First : Recipient {};
struct Second : Recipient {};

First g_first;
Second g_second;
Recipient* g_live = nullptr;  // what the "live" lookup answers, changed while it is installed

Recipient* first() { return &g_first; }
Recipient* second() { return &g_second; }
Recipient* live() { return g_live; }

using Recipients = sc::Seam<Recipient>;

TEST(Seam, installs_nest_and_each_puts_back_the_lookup_before_it) {
  EXPECT_EQ(Recipients::current(), nullptr);  // nothing installed
  {
    sc::Installed<Recipients> outer(&first);
    EXPECT_EQ(Recipients::current(), &g_first);
    {
      sc::Installed<Recipients> inner(&second);
      EXPECT_EQ(Recipients::current(), &g_second);
    }
    EXPECT_EQ(Recipients::current(), &g_first);
    {
      // A null lookup hides the outer one and does not fall through to it.
      sc::Installed<Recipients> none(nullptr);
      EXPECT_EQ(Recipients::current(), nullptr);
    }
    EXPECT_EQ(Recipients::current(), &g_first);
  }
  EXPECT_EQ(Recipients::current(), nullptr);
}

TEST(Seam, the_lookup_is_asked_on_every_call) {
  sc::Installed<Recipients> installed(&live);
  EXPECT_EQ(Recipients::current(), nullptr);
  // The lookup stays the same while its answer changes, so a result cached at installation would
  // fail here.
  g_live = &g_second;
  EXPECT_EQ(Recipients::current(), &g_second);
  g_live = nullptr;
  EXPECT_EQ(Recipients::current(), nullptr);
}

}  // namespace
