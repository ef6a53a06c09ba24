#pragma once
// A typed member of the application theme: one entry per kind, looked up by kind, and
// interpolated when the theme animates from one value to another.
#include <memory>
#include <typeindex>

class ThemeExtension {
public:
    virtual ~ThemeExtension() = default;
    virtual std::type_index kind() const = 0;
    virtual std::shared_ptr<const ThemeExtension> lerpExtension(const ThemeExtension *other,
                                                                double t) const = 0;
};

// Implements the type-erased part for a value family T that offers `T lerp(const
// ThemeExtension *other, double t) const`.
template <class T>
class ThemeExtensionOf : public ThemeExtension {
public:
    std::type_index kind() const override { return typeid(T); }
    std::shared_ptr<const ThemeExtension> lerpExtension(const ThemeExtension *other,
                                                        double t) const override
    {
        return std::make_shared<T>(static_cast<const T *>(this)->lerp(other, t));
    }
    // The other value when it is of this family, else null.
    // The base has no state of its own; derived values compare their members.
    bool operator==(const ThemeExtensionOf &) const { return true; }
    static const T *sameKind(const ThemeExtension *other)
    {
        return other && other->kind() == std::type_index(typeid(T))
            ? static_cast<const T *>(other) : nullptr;
    }
};
