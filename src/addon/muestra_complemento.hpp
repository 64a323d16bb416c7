// The add-on's part of the bundled sample project: its stored record of the sample's measure sets.
#pragma once

#include <filesystem>
#include <string>

#include "addon/informacion_serializada.hpp"
#include "tarvo/standin/muestra.hpp"

namespace addon {

// The stored record of the sample house (the stand-in's viviendaMuestra with its measure groups and
// its whole-building group) as the add-on left it: "Envolvente" a premium set, "Instalaciones" a
// plain set without entry, and "muestra-rehabilitada" a whole-building set with an insulation
// measure (external insulation of the facades with the catalogue's mineral-wool panel and acrylic
// finish), a window measure (low-emissivity double glass in PVC frames for every orientation), its
// installation measure (the renovated house's installations) and a thermal-bridge measure (the
// slab edges' measure of "Envolvente"), each with its costs. The whole-building set's results are the host's
// rating of its group read from `rutaRehabilitada` (the renovated house's file), so that the
// start-up finds them equal; the premium set's are the rating of its group.
InformacionSerializada informacionSerializadaMuestra(const tarvo::ArraysTarvo& vivienda,
                                                     const std::filesystem::path& rutaRehabilitada);

// Puts the record's text into the sample's extra-information dictionary under the maker word, as the
// host keeps it (both as host texts).
void complementoMuestra(tarvo::ArraysTarvo& vivienda, const std::filesystem::path& rutaRehabilitada,
                        const std::string& fabricante);

}  // namespace addon
