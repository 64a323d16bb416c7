// A documents folder whose bbdd.dat holds the sample catalogue and one table of the host's own,
// a loopback server answering with the sample catalogue, and recording dialogs.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "catalog/avisos_registro.hpp"
#include "catalog/captura_registro.hpp"
#include "catalog/descarga.hpp"
#include "catalog/servidor_catalogo.hpp"
#include "support/carpeta_temporal.hpp"
#include "tarvo/standin/host_standin.hpp"

namespace catalogtest {

std::string bytesDe(const std::filesystem::path& p);
// A picture of `lado` × `lado` pixels of varied colours (so that it hardly compresses), in the format
// gdk-pixbuf saves as `tipo` ("png", "jpeg").
std::string imagenDePrueba(const char* tipo = "png", int lado = 2);
// The JPEG the windows show as the maker's logo, as the build draws it: a picture of real content.
std::string logoJpeg();
// `jpeg` cut in half, inside its coded data, with its end marker (FF D9) put back after the cut: its
// decoder reads it whole, the missing rows grey, and warns of a premature end.
std::string jpegCortadaConFin(const std::string& jpeg);
// `jpeg` with 16 bytes in the middle of its coded data made into eight stuffed FF bytes, a run of 64
// one bits that no Huffman table holds a code for: its decoder warns of a bad code.
std::string jpegDanada(const std::string& jpeg);
// Every row of every catalogue table of a file, as the query gives them, by table; a table the
// file lacks has the one row {"ausente": true}.
std::map<std::string, std::vector<std::map<std::string, core::Value>>> contenido(const catalog::BaseCatalogo& base);
// `destino`, a copy of the catalogue `origen` whose first insulation product is copied `n` times,
// each copy naming a picture of its own (m00000.png, m00001.png, ...): the names, in order.
std::vector<std::string> conProductos(const std::filesystem::path& origen, const std::filesystem::path& destino, int n);
// The files of a folder and its subfolders, relative to it.
std::set<std::string> archivosDe(const std::filesystem::path& carpeta);
// Replaces, in the bytes of the archive `zip`, every occurrence of a name by another of the same
// length: the names in the local headers and the central directory are covered by no check.
void renombrarEntrada(const std::filesystem::path& zip, const std::string& de, const std::string& a);
// Writes the archive `zip` of `entradas` (name, bytes), stored, each encrypted with `contrasena`
// (none when empty), as libzip writes one: many entries made without as many files, under names
// no archive tool would write.
void zipDe(const std::filesystem::path& zip, const std::vector<std::pair<std::string, std::string>>& entradas,
           const std::string& contrasena);

class DescargaPrueba : public ::testing::Test {
 protected:
  DescargaPrueba();
  ~DescargaPrueba() override;

  // The catalogue the server sends: the sample with another version number.
  std::filesystem::path catalogoServidor() const { return carpeta.ruta() / "servidor.dat"; }
  // How many rows the host's own table has (it must never change).
  int filasTablaHost() const;

  catalog::EntornoDescarga entorno();

  // The host the add-on runs in: the update reads a new catalogue as the add-on's start-up does.
  tarvo::standin::Host host;
  tarvo::Host* hostAnterior = tarvo::setHost(&host);
  modeltest::CarpetaTemporal carpeta;
  std::filesystem::path documentos;
  catalog::BaseCatalogo base;
  ServidorCatalogo servidor;
  AvisosRegistro avisos;
  CapturaRegistro captura;
  std::vector<std::string> traducidos;  // every text passed through the translation
};

}  // namespace catalogtest
