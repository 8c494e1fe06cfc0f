/*
 * Groups heap allocations by call stack and prints which places in the project make the most.
 * While an AllocationSites object lives, the allocation hook runs Record() on the allocating
 * thread, which adds the stack to a fixed hash table and notes the slot in a journal. Resume()
 * starts a new stretch of the journal, and Discard() takes back what was counted in it. Report()
 * turns the stored addresses into source places through addr2line. Table and journal are shared by
 * the whole file and changed under one spin lock, so keep one object alive at a time.
 */
#include "tests/support/AllocationSites.h"

#include <dlfcn.h>
#include <elf.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/AllocationHook.h"

namespace Granulo::Testing {
namespace {

// Frames beyond this are cut off, so stacks that differ only further out count as one.
constexpr int Depth = 48;
// Must stay a power of two, because Slots - 1 serves as the mask that wraps a slot number.
constexpr std::size_t Slots = std::size_t{1} << 15;

// A count of 0 marks a free slot, whatever the other fields still hold.
struct Stack {
    std::uint64_t hash = 0;
    std::size_t count = 0;
    int depth = 0;
    void* frames[Depth];
};

// Fixed storage made with calloc (not counted); stacks hashed into open slots.
Stack* table = nullptr;
// The slots counted since the last Resume(), so that Discard() can take them back.
constexpr std::size_t JournalSize = std::size_t{1} << 20;
std::uint32_t* journal = nullptr;
std::size_t journalLength = 0;
bool journalOverflow = false;
std::atomic<std::size_t> recorded{0};
std::atomic<std::size_t> dropped{0};
std::atomic_flag busy = ATOMIC_FLAG_INIT;
std::atomic<bool> paused{false};
// Stops a thread from entering Record() again when the hook's own work allocates. Without it the
// call could recurse, or spin forever on a lock its own thread holds.
thread_local bool inHook = false;

// Mixes in the frames one after another, so their order matters as well as their values. Equal
// hashes are not proof of equal stacks; Record() compares the frames too.
std::uint64_t Hash(void* const* frames, int depth) {
    std::uint64_t h = 1469598103934665603ull;
    for (int i = 0; i < depth; ++i) {
        h ^= reinterpret_cast<std::uintptr_t>(frames[i]);
        h *= 1099511628211ull;
    }
    return h;
}

void Record() {
    if (inHook || paused.load(std::memory_order_relaxed)) return;
    inHook = true;
    void* frames[Depth];
    // Taken and hashed before the lock, so other threads wait only for the table update.
    const int depth = backtrace(frames, Depth);
    const std::uint64_t h = Hash(frames, depth);
    while (busy.test_and_set(std::memory_order_acquire)) {
    }
    bool stored = false;
    for (std::size_t i = 0; i < Slots && !stored; ++i) {
        // Probes slot after slot and wraps at the end: if the masked hash is 32767, the next slot
        // tried is 0. The search ends at a free slot or at the same stack; if neither turns up in
        // the whole table, the allocation counts as dropped.
        Stack& s = table[(h + i) & (Slots - 1)];
        if (s.count == 0) {
            s.hash = h;
            s.depth = depth;
            std::memcpy(s.frames, frames, sizeof(void*) * static_cast<std::size_t>(depth));
        } else if (s.hash != h || s.depth != depth ||
                   std::memcmp(s.frames, frames, sizeof(void*) * static_cast<std::size_t>(depth)) != 0) {
            continue;
        }
        ++s.count;
        stored = true;
        // One entry is written per allocation, not per stack, so a slot counted three times
        // appears three times. Once the journal is full, further counts stay in the table but
        // can't be taken back.
        if (journalLength < JournalSize) journal[journalLength++] = static_cast<std::uint32_t>((h + i) & (Slots - 1));
        else journalOverflow = true;
    }
    busy.clear(std::memory_order_release);
    if (stored) recorded.fetch_add(1, std::memory_order_relaxed);
    else dropped.fetch_add(1, std::memory_order_relaxed);
    inHook = false;
}

// One source place of a frame (a frame has several where calls were inlined).
struct Place {
    std::string function;
    std::string file;  // file:line, relative to the source root when inside it
};

// The source root: this file's path without its own place in the tree.
std::string_view SourceRoot() {
    std::string_view self = __FILE__;
    constexpr std::string_view own = "tests/support/AllocationSites.cpp";
    // For "/src/tests/support/AllocationSites.cpp" the root is "/src/", with its slash. If the
    // path has another ending the root is empty, and InProject() then accepts nothing.
    if (self.size() >= own.size() && self.substr(self.size() - own.size()) == own)
        return self.substr(0, self.size() - own.size());
    return {};
}

// Leaves out the allocation helpers, whose frames sit innermost in the recorded stacks, so that
// the first project place is the code that asked for memory. Files under build/ are left out as
// well.
bool InProject(const Place& p) {
    const std::string_view root = SourceRoot();
    if (root.empty() || p.file.rfind(root, 0) != 0) return false;
    const std::string_view rest = std::string_view(p.file).substr(root.size());
    return rest.rfind("tests/support/Allocation", 0) != 0 && rest.rfind("build/", 0) != 0;
}

std::string Shown(const Place& p) {
    std::string file = p.file;
    const std::string_view root = SourceRoot();
    if (!root.empty() && file.rfind(root, 0) == 0) file = file.substr(root.size());
    std::string function = p.function;
    // Cuts to 107 characters plus three dots, 110 in all.
    if (function.size() > 110) function = function.substr(0, 107) + "...";
    return file + "  " + function;
}

// Symbolizes every address with addr2line, module by module.
std::map<void*, std::vector<Place>> Symbolize(const std::vector<void*>& addresses) {
    std::map<std::string, std::vector<std::pair<void*, std::uintptr_t>>> byModule;
    for (void* a : addresses) {
        Dl_info info{};
        // An address without a known module gets no entry in the result, and Report() passes over
        // it.
        if (!dladdr(a, &info) || !info.dli_fname) continue;
        const auto base = reinterpret_cast<std::uintptr_t>(info.dli_fbase);
        const auto* header = static_cast<const Elf64_Ehdr*>(info.dli_fbase);
        // A return address points after the call; look one byte before it.
        std::uintptr_t at = reinterpret_cast<std::uintptr_t>(a) - 1;
        // A shared object or position-independent executable is loaded at a varying base, while
        // addr2line wants the address within the file. With base 0x7f0000000000, a return address
        // of 0x7f0000001235 becomes 0x1234. A fixed-address executable keeps its addresses.
        if (header->e_type == ET_DYN) at -= base;
        std::string module = info.dli_fname;
        if (module.empty() || module.find('/') == std::string::npos) module = "/proc/self/exe";
        if (module.find('\'') != std::string::npos) continue;  // it goes into a quoted shell word
        byModule[module].push_back({a, at});
    }
    std::map<void*, std::vector<Place>> places;
    for (const auto& [module, list] : byModule) {
        // Batches keep the command line short: 1200 addresses run as 500, 500 and 200.
        for (std::size_t start = 0; start < list.size(); start += 500) {
            std::string command = "addr2line -a -C -f -i -e '" + module + "'";
            const std::size_t end = std::min(list.size(), start + 500);
            for (std::size_t i = start; i < end; ++i) {
                char hex[32];
                std::snprintf(hex, sizeof hex, " 0x%zx", static_cast<std::size_t>(list[i].second));
                command += hex;
            }
            std::FILE* pipe = popen(command.c_str(), "r");
            if (!pipe) continue;
            char line[4096];
            // The first address line raises this to start. For start = 0 the value wraps to the
            // largest size_t, and the increment brings it back to 0.
            std::size_t index = start - 1;
            std::string function;
            bool haveFunction = false;
            while (std::fgets(line, sizeof line, pipe)) {
                std::string text = line;
                while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
                // With -a the output for an address opens with the address itself, followed by
                // pairs of lines, function then file:line. With -i there is a further pair for
                // each enclosing function of an inlined call, innermost first. A "0x" line counts
                // as an address only where a function name could stand.
                if (text.rfind("0x", 0) == 0 && !haveFunction) {
                    ++index;
                    continue;
                }
                if (index >= end) break;
                if (!haveFunction) {
                    function = text;
                    haveFunction = true;
                } else {
                    // addr2line may add a discriminator after the line number; cutting it lets the
                    // same source line add up as one site.
                    const auto discriminator = text.find(" (discriminator");
                    if (discriminator != std::string::npos) text.resize(discriminator);
                    places[list[index].first].push_back({function, text});
                    haveFunction = false;
                }
            }
            pclose(pipe);
        }
    }
    return places;
}

}  // namespace

AllocationSites::AllocationSites() {
    // calloc doesn't pass through operator new, and its zeroed memory makes every slot free.
    table = static_cast<Stack*>(std::calloc(Slots, sizeof(Stack)));
    journal = static_cast<std::uint32_t*>(std::calloc(JournalSize, sizeof(std::uint32_t)));
    journalLength = 0;
    journalOverflow = false;
    recorded = 0;
    dropped = 0;
    paused = false;
    // The first backtrace loads the unwinder, which allocates.
    void* warm[4];
    backtrace(warm, 4);
    // Set last, since Record() writes to the table and journal as soon as an allocation reaches
    // it.
    Detail::allocationHook.store(&Record);
}

// Unhooks first, then takes the lock so that an update in progress ends before the storage is
// freed.
AllocationSites::~AllocationSites() {
    Detail::allocationHook.store(nullptr);
    while (busy.test_and_set(std::memory_order_acquire)) {
    }
    std::free(table);
    std::free(journal);
    table = nullptr;
    journal = nullptr;
    busy.clear(std::memory_order_release);
}

void AllocationSites::Pause() {
    paused = true;
    while (busy.test_and_set(std::memory_order_acquire)) {
    }
    // Emptying the journal makes the counts so far permanent: a later Discard() can't take them
    // back.
    journalLength = 0;
    busy.clear(std::memory_order_release);
}
// Empties the journal before recording starts again, so it holds just the new stretch.
void AllocationSites::Resume() {
    while (busy.test_and_set(std::memory_order_acquire)) {
    }
    journalLength = 0;
    busy.clear(std::memory_order_release);
    paused = false;
}
void AllocationSites::Discard() {
    while (busy.test_and_set(std::memory_order_acquire)) {
    }
    // Journal entries 7, 7, 9 take two from slot 7 and one from slot 9, and the total drops by
    // three. A slot that reaches 0 is free again.
    for (std::size_t i = 0; i < journalLength; ++i) --table[journal[i]].count;
    recorded -= journalLength;
    journalLength = 0;
    busy.clear(std::memory_order_release);
}
std::size_t AllocationSites::Recorded() const { return recorded.load(); }

void AllocationSites::Report(std::FILE* out, std::size_t sites, std::size_t stacks) const {
    // Pausing keeps the report's own strings and vectors out of the table it is reading; the
    // earlier state is restored at the end.
    const bool was = paused.exchange(true);
    std::vector<const Stack*> used;
    for (std::size_t i = 0; i < Slots; ++i)
        if (table[i].count) used.push_back(&table[i]);
    std::sort(used.begin(), used.end(), [](const Stack* a, const Stack* b) { return a->count > b->count; });
    std::vector<void*> addresses;
    for (const Stack* s : used) addresses.insert(addresses.end(), s->frames, s->frames + s->depth);
    // Stacks share many frames, so duplicates are removed and an address is looked up once.
    std::sort(addresses.begin(), addresses.end());
    addresses.erase(std::unique(addresses.begin(), addresses.end()), addresses.end());
    const auto places = Symbolize(addresses);

    // The project places of a stack, innermost first.
    const auto projectPlaces = [&](const Stack& s) {
        std::vector<const Place*> chain;
        for (int i = 0; i < s.depth; ++i) {
            const auto found = places.find(s.frames[i]);
            if (found == places.end()) continue;
            for (const Place& p : found->second)
                if (InProject(p)) chain.push_back(&p);
        }
        return chain;
    };

    std::map<std::string, std::size_t> bySite;
    for (const Stack* s : used) {
        const auto chain = projectPlaces(*s);
        // A stack is charged to its innermost project place. Stacks that differ further out but
        // share that place add up in one line.
        bySite[chain.empty() ? std::string("(outside project code)") : Shown(*chain.front())] += s->count;
    }
    std::vector<std::pair<std::string, std::size_t>> sorted(bySite.begin(), bySite.end());
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::fprintf(out, "allocations recorded: %zu (%zu stacks, %zu not stored%s)\n", recorded.load(), used.size(),
                 dropped.load(), journalOverflow ? ", some discarded ones kept" : "");
    std::fprintf(out, "-- by site --\n");
    for (std::size_t i = 0; i < sorted.size() && i < sites; ++i)
        std::fprintf(out, "%8zu  %s\n", sorted[i].second, sorted[i].first.c_str());
    std::fprintf(out, "-- by stack (project frames) --\n");
    for (std::size_t i = 0; i < used.size() && i < stacks; ++i) {
        std::fprintf(out, "%8zu\n", used[i]->count);
        const auto chain = projectPlaces(*used[i]);
        for (std::size_t k = 0; k < chain.size() && k < 12; ++k)
            std::fprintf(out, "          %s\n", Shown(*chain[k]).c_str());
    }
    std::fflush(out);
    paused = was;
}

}  // namespace Granulo::Testing
