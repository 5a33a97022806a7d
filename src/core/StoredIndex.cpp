#include "core/StoredIndex.h"

#include "platform/services/Log.h"

namespace game {

void StoredIndex::report(std::size_t size, const Where& where) {
  sc::log(std::string(where.owner) + ": stored \"" + std::string(where.key) + "\" " +
          std::to_string(where.stored) + " has no entry in " + std::string(where.array) + " (" +
          std::to_string(size) + " entries); step skipped");
}

}  // namespace game
