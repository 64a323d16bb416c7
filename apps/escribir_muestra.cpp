// Writes the bundled sample project files: the sample house with its measure groups and its
// whole-building group, the renovated house that group names beside it ("muestra-rehabilitada.tarvo")
// and the blank large-tertiary project ("gran-terciario-en-blanco.tarvo"),
// and with a second name the small tertiary sample:
// nv-escribir-muestra <file.tarvo> [<tertiary.tarvo>]
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>

#include "addon/muestra_complemento.hpp"
#include "caes/propietario.hpp"
#include "core/errors.hpp"
#include "core/proceso.hpp"
#include "model/proyecto/tarvo.hpp"
#include "tarvo/standin/host_standin.hpp"
#include "tarvo/standin/muestra.hpp"

namespace {

// The owners of the savings of the house and of the tertiary sample, each with a representative,
// kept as the projects keep them: an extra-information entry.
void propietariosMuestra(tarvo::ArraysTarvo& vivienda, tarvo::ArraysTarvo* terciario) {
  caes::ponerPropietarioGuardado(vivienda.diccInformacionExtra, caes::propietarioMuestraVivienda());
  if (terciario) caes::ponerPropietarioGuardado(terciario->diccInformacionExtra, caes::propietarioMuestraTerciario());
}

// The add-on's stored record of the sample's sets, under the maker word, rated against the renovated
// house's file written beside it.
void complementoMuestra(tarvo::ArraysTarvo& vivienda, const std::filesystem::path& rutaRehabilitada) {
  addon::complementoMuestra(vivienda, rutaRehabilitada, "Norvane");
}

}  // namespace

int main(int argc, char** argv) {
  core::preparaPrograma();
  if (argc != 2 && argc != 3) {
    std::cerr << "uso: " << argv[0] << " <archivo.tarvo> [<terciario.tarvo>]\n";
    return 2;
  }
  const std::filesystem::path rutaRehabilitada =
      std::filesystem::path(argv[1]).parent_path() / tarvo::kArchivoRehabilitadaMuestra;
  const std::filesystem::path rutaEnBlanco =
      std::filesystem::path(argv[1]).parent_path() / "gran-terciario-en-blanco.tarvo";
  tarvo::standin::Host host;
  tarvo::setHost(&host);
  try {
    model::loadModels();
    // The renovated house first: the sample's stored record is rated against its file.
    auto* rehabilitada = orm::make<model::Tarvo>();
    const core::Value deRehabilitada = tarvo::viviendaRehabilitadaMuestra().comoDict();
    for (const auto& [nombre, valor] : deRehabilitada.dict()) rehabilitada->set(nombre.text(), valor);
    rehabilitada->saveTarvo(rutaRehabilitada);
    auto* t = orm::make<model::Tarvo>();
    // The sample's members by their host names, as the project file lists them.
    tarvo::ArraysTarvo vivienda = tarvo::viviendaMuestra();
    tarvo::gruposMedidasMuestra(vivienda);
    tarvo::grupoEdificioCompletoMuestra(vivienda);
    std::optional<tarvo::ArraysTarvo> arraysTerciario;
    if (argc == 3) arraysTerciario = tarvo::terciarioMuestra();
    propietariosMuestra(vivienda, arraysTerciario ? &*arraysTerciario : nullptr);
    complementoMuestra(vivienda, rutaRehabilitada);
    const core::Value miembros = vivienda.comoDict();
    for (const auto& [nombre, valor] : miembros.dict()) t->set(nombre.text(), valor);
    t->saveTarvo(argv[1]);
    auto* enBlanco = orm::make<model::Tarvo>();
    const core::Value deEnBlanco = tarvo::granTerciarioEnBlanco().comoDict();
    for (const auto& [nombre, valor] : deEnBlanco.dict()) enBlanco->set(nombre.text(), valor);
    enBlanco->saveTarvo(rutaEnBlanco);
    if (argc == 3) {
      auto* terciario = orm::make<model::Tarvo>();
      const core::Value deTerciario = arraysTerciario->comoDict();
      for (const auto& [nombre, valor] : deTerciario.dict()) terciario->set(nombre.text(), valor);
      terciario->saveTarvo(argv[2]);
    }
  } catch (const std::exception& e) {
    std::cerr << argv[0] << ": " << core::textoDelError(std::current_exception()) << "\n";
    return 1;
  }
  std::cout << "escrito: " << argv[1] << "\n";
  std::cout << "escrito: " << rutaRehabilitada.string() << "\n";
  std::cout << "escrito: " << rutaEnBlanco.string() << "\n";
  if (argc == 3) std::cout << "escrito: " << argv[2] << "\n";
  return 0;
}
