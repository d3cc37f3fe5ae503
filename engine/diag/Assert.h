#pragma once
// Contract checks for programming mistakes: a broken invariant, a dead Ref dereferenced, an
// index that only a bug can put out of range. A failed check prints what was broken, the
// condition and where, then aborts. Checks are on in Debug builds and wherever
// ORVANTA_CONTRACTS is defined (the sanitizer build), and compile to nothing otherwise.
// Bad data from outside (files, user input, bindings) is never checked this way: it is logged
// and survived.

namespace orv::detail {

[[noreturn]] void ContractBroken(const char* contract, const char* condition, const char* file, int line);

}  // namespace orv::detail

#if !defined(NDEBUG) || defined(ORVANTA_CONTRACTS)
#define ORV_CONTRACTS_ON 1
#define ORV_ASSERT(condition, contract) \
    ((condition) ? static_cast<void>(0) : ::orv::detail::ContractBroken(contract, #condition, __FILE__, __LINE__))
#else
#define ORV_CONTRACTS_ON 0
// Unevaluated, so variables used only by checks raise no warnings.
#define ORV_ASSERT(condition, contract) static_cast<void>(sizeof((condition) ? 1 : 0))
#endif
