#pragma once
// The parent's child's-day pages as the refresh registry knows them.
enum class VeliGunSayfasi {
    gunlukAkis,
    gunSonu,
    fotoVideo,
    devamDurumu,
    yemekProgrami,
    dersProgrami,
    etkinlikTakvimi,
    akademikTakvim,
    gelisimRaporu,
    egitimPlani,
    aktiviteIzinleri,
};
