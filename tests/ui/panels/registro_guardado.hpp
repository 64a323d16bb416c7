// The add-on's entry in the host's stored record, edited in the running host's main window as a
// hand or another program leaves it: the text is handed to `editar` and set back in the form it had.
#pragma once

#include <functional>
#include <string>

#include "core/encoding.hpp"
#include "core/value.hpp"
#include "tarvo/standin/aplicacion.hpp"

namespace ui::prueba {

inline void editarRegistroGuardado(tarvo::standin::MainWindow& ventana,
                                   const std::function<void(std::string&)>& editar) {
  core::Value extra = core::Value::makeDict();
  for (const auto& [clave, valor] : ventana.get(tarvo::MemberId::DiccInformacionExtra).dict().items()) {
    std::string texto = core::hostText(valor);
    if (core::hostText(clave) == "Norvane") editar(texto);
    extra.dict().set(clave, valor.isBytes() ? core::Value::bytes(texto) : core::Value(texto));
  }
  ventana.set(tarvo::MemberId::DiccInformacionExtra, extra);
}

}  // namespace ui::prueba
