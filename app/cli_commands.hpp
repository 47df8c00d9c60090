// The commands, each given its parsed options; each answers the exit status.
#pragma once

#include <string>

#include "app/cli.hpp"

namespace tw::cli {

struct SendOptions {
  std::string setup;
  std::string port;    // LPT1..LPT3 or a binding; empty: the setup's port
  std::string output;  // -o FILE, "-" for standard output; empty: the port
  bool dump = false;
  bool no_bell = false;
};
int Send(const SendOptions& options);

int List(bool json);
int Show(const std::string& setup, bool json);

struct DecodeOptions {
  std::string file = "-";
  std::string emulation = "epson";
};
int Decode(const DecodeOptions& options);

int Init(const std::string& directory, bool force);
int PrinterStatus(const std::string& port);

// "LPT1".."LPT3" in any case as the port number 0..2, else -1.
int PortNumber(const std::string& text);

// A text as a JSON string, quotes included; code page 437 becomes UTF-8.
std::string JsonString(const std::string& cp437);

}  // namespace tw::cli
