#pragma once
// The staff module's own cache box ("zandrel_personel_cache_v1"), apart from the general
// caches. Start-up opens it once; logout empties it. While the box is not open the cache is
// off: reads find nothing and writes are skipped.
#include <QCoroTask>

#include <memory>

class Box;

class PersonelCacheService {
public:
    PersonelCacheService() = delete;
    static constexpr const char *kBoxName = "zandrel_personel_cache_v1";

    // Opens the box unless it is open; a box that cannot be opened leaves the cache off for
    // the run (logged under "CACHE" at level 900).
    static QCoro::Task<> init();
    // Empties the box; nothing when it is not open.
    static QCoro::Task<> clearAll();

    static bool isOpen();
    static std::shared_ptr<Box> box();
    static void _resetForTests();
};
