// entity_fields.h — every field of an Entity as one list, for the code that must visit each of
// them: the recording fingerprint (which hashes the record after its texture byte for byte) and
// the tests' field-by-field comparison of two records.
//
// The checks at the end fail to compile when Entity gains, loses, resizes or moves a field
// without the list following, so that neither user can skip a new field without a word.
#ifndef ENTITY_FIELDS_H
#define ENTITY_FIELDS_H

#include "entities/entities.h"

#include <cstddef>
#include <type_traits>

// F(name) for each field of Entity, in the struct's order.
#define ENTITY_FIELDS(F)                                                                      \
    F(texture) F(x) F(y) F(z) F(paramB) F(tint) F(alpha) F(rotation) F(heading) F(speed)      \
    F(scale) F(spin) F(liftY) F(wavePhase) F(kind) F(cellW) F(cellH) F(flipped) F(animId)     \
    F(animFrame) F(animTick) F(animRepeats) F(behaviour) F(drawKind) F(timer) F(cellCol)      \
    F(cellRow) F(movingRight) F(parent) F(attachX) F(attachY) F(colourIndex) F(spent)         \
    F(inputLatch) F(inputHeld) F(flicker) F(alive) F(visible)

// ---------------------------------------------------------------- the checks

// Where a listed field lies, and how many values a brace initialiser gives it (an array's
// elements each take one).
struct EntityFieldPlace {
    size_t offset;
    size_t size;
    size_t initialisers;
};

template <typename F> constexpr size_t InitialisersOfField(void)
{
    return std::is_array_v<F> ? sizeof(F) / sizeof(std::remove_all_extents_t<F>) : 1;
}

#define ENTITY_FIELD_PLACE(f) \
    EntityFieldPlace{ offsetof(Entity, f), sizeof(Entity::f), InitialisersOfField<decltype(Entity::f)>() },
constexpr EntityFieldPlace ENTITY_FIELD_PLACES[] = { ENTITY_FIELDS(ENTITY_FIELD_PLACE) };
#undef ENTITY_FIELD_PLACE

// Converts to any field's type, so that a brace initialiser of them counts a record's fields.
struct AnyFieldValue {
    template <typename T> operator T() const;
};

// The most values a brace initialiser of T takes: one per field, one per array element. A field
// the list forgets shows here, wherever it lies, even in the record's tail padding.
template <typename T, typename... Given> constexpr size_t CountInitialisers(void)
{
    if constexpr (requires { T{ Given{}..., AnyFieldValue{} }; }) {
        return CountInitialisers<T, Given..., AnyFieldValue>();
    } else {
        return sizeof...(Given);
    }
}

// Bytes from the record's start to the end of its last field: the list's fields lie end to end
// in the struct's order, with no padding between them (the fingerprint hashes those bytes).
constexpr size_t EntityFieldBytes(void)
{
    size_t end = 0;
    for (const EntityFieldPlace &place : ENTITY_FIELD_PLACES) {
        if (place.offset != end) return 0;
        end += place.size;
    }
    return end;
}

constexpr size_t EntityFieldInitialisers(void)
{
    size_t count = 0;
    for (const EntityFieldPlace &place : ENTITY_FIELD_PLACES) count += place.initialisers;
    return count;
}

static_assert(EntityFieldBytes() != 0, "ENTITY_FIELDS: a field is out of order, or padding lies between two");
static_assert(sizeof(Entity) - EntityFieldBytes() < alignof(Entity),
              "ENTITY_FIELDS: the last field listed is not the record's last");
static_assert(EntityFieldInitialisers() == CountInitialisers<Entity>(),
              "ENTITY_FIELDS: Entity has a field the list leaves out");

#endif // ENTITY_FIELDS_H
