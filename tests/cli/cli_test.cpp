// The commands run as a user runs them: the built program, a temporary configuration
// directory, a file as the printer. Exit status, the start of what they print, the bytes.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run_program.hpp"
#include "state_test.hpp"

namespace tw::test {
namespace {

// What "Initialize Printer and Exit" sends for the office fixture: LQ 12 cpi, Courier,
// emphasized, 8/72 inch spacing, skip 3, 66 lines (the interactive program's own bytes in
// the end-to-end test of the same settings).
const std::string kOfficeBytes{
    "\x1b\x07\x1bx\x01\x1bM\x1bk\x02\x1b\x41\x08\x1b\x45\x1bN\x03\x1b\x43\x42\x07", 22};
// The built-in setup: Epson graphics character set, draft 10 cpi, the bell.
const std::string kBuiltinBytes{"\x1b\x07\x1bx\x00\x1bP\x07", 8};

std::string Bytes(const std::string& path) {
  const auto bytes = ReadBytes(path);
  return {bytes.begin(), bytes.end()};
}

class CliTest : public ::testing::Test {
 protected:
  CliTest() {
    std::filesystem::create_directories(dir / "conf");
    WriteBytes(dir / "conf/tinweave.cfg", BytesOf(BuiltinConfig()));
    for (const char* fixture : {"office.tw", "short.tw", "nomark.tw"})
      std::filesystem::copy_file(std::string(TINWEAVE_CLI_FIXTURES) + "/" + fixture,
                                 dir / ("conf/" + std::string(fixture)));
    // Written on DOS: the look-up matches it in any case.
    std::filesystem::rename(dir / "conf/office.tw", dir / "conf/OFFICE.TW");
    std::filesystem::create_directory(dir / "conf/folder.tw");
  }

  std::vector<std::string> Env() const {
    // No print server: a queue named here is never the machine's own.
    return {"TINWEAVE=" + (dir / "conf"), "TINWEAVE_LPT1=file:" + (dir / "lpt1"),
            "HOME=" + (dir / "home"), "PATH=/usr/bin:/bin",
            "CUPS_SERVER=" + (dir / "no-cupsd.sock")};
  }
  Ran Run(std::vector<std::string> args, const std::string& input = "",
          Stdout mode = Stdout::kPipe) {
    // @name: a path in the test directory.
    for (std::string& a : args)
      if (const auto at = a.find('@'); at != std::string::npos) a.replace(at, 1, dir.path() + "/");
    std::filesystem::create_directories(dir / "work");
    return RunProgram(TINWEAVE_BINARY, args, Env(), input, mode, dir / "work");
  }

  TempDir dir;
};

TEST_F(CliTest, CommandLines) {
  WriteBytes(dir / "capture", std::vector<unsigned char>(kOfficeBytes.begin(), kOfficeBytes.end()));
  WriteBytes(dir / "twdump.dat", {'2', '7', ' ', '6', '9', ' ', '\r', '\n', '7', ' '});
  struct {
    std::vector<std::string> args;
    int status;
    std::string out;      // the start of standard output
    std::string err;      // the start of standard error
    std::string printed;  // the bytes the file: printer received
  } cases[] = {
      {{"--version"}, 0, "tinweave 3.0\n", "", ""},
      {{"--help"}, 0, "Tinweave sets dot-matrix printers up", "", ""},
      {{"send", "--help"}, 0, "Send a setup to the printer", "", ""},
      {{"help"}, 0, "Tinweave sets dot-matrix printers up", "", ""},
      {{"help", "send"}, 0, "Send a setup to the printer", "", ""},
      // A mistyped command is not taken for the interactive program's ignored arguments.
      {{"sned", "office"},
       2,
       "",
       "tinweave: \"sned\" is not a command; the commands are send, self-test, list, show, "
       "decode, preview, init, status, help\nUsage: tinweave ",
       ""},
      {{"office", "-D"}, 2, "", "tinweave: \"office\" is not a command", ""},
      // A usage error is one line and the usage line of the command.
      {{"send", "--bogus"},
       2,
       "",
       "tinweave: unexpected argument: --bogus\nUsage: tinweave send [OPTIONS] [SETUP]\n",
       ""},
      {{"send", "office", "dm", "-d"},
       2,
       "",
       "tinweave: unexpected arguments: dm -d\nUsage: tinweave send [OPTIONS] [SETUP]\n",
       ""},
      {{"decode", "--emulation", "pcl"}, 2, "", "tinweave: --emulation: pcl not in", ""},
      {{"init", "a", "b"}, 2, "", "tinweave: unexpected argument: b\nUsage: tinweave init", ""},
      // -o and a port both say where the bytes go: neither may silently win.
      {{"send", "office", "--port", "cups:dm", "-o", "raw"},
       2,
       "",
       "tinweave: --output excludes --port\nUsage: tinweave send [OPTIONS] [SETUP]\n",
       ""},
      {{"send", "office", "-P", "dm", "-o", "-"},
       2,
       "",
       "tinweave: --output excludes --printer",
       ""},
      {{"send", "office", "--port", "LPT2", "-P"},
       2,
       "",
       "tinweave: --port excludes --printer",
       ""},
      // A port that cannot be understood is a wrong command line, not a port that failed.
      {{"send", "office", "--port", "LPT4"},
       2,
       "",
       "tinweave: --port: LPT4: no such port (LPT1, LPT2 or LPT3)\nUsage: tinweave send",
       ""},
      {{"send", "office", "--port", "bogus:thing"},
       2,
       "",
       "tinweave: --port: bogus:thing: cannot parse the binding\n",
       ""},
      {{"send", "office", "--port", "socket://printer:0"},
       2,
       "",
       "tinweave: --port: socket://printer:0: cannot parse the binding (socket://HOST[:PORT])",
       ""},
      {{"send", "office", "-P", "dm?reset=27"}, 2, "", "tinweave: --printer: dm?reset=27: not", ""},
      {{"status", "--port", "lpt9"}, 2, "", "tinweave: --port: lpt9: no such port", ""},
      {{"send", "office"}, 0, "", "", kOfficeBytes},
      {{"send", "OFFICE", "--no-bell"}, 0, "", "", kOfficeBytes.substr(0, 21)},
      {{"send", "@conf/OFFICE.TW"}, 0, "", "", kOfficeBytes},
      {{"send", "office", "-o", "-"}, 0, kOfficeBytes, "", ""},
      {{"send", "office", "--port", "file:@other"}, 0, "", "", ""},
      {{"send", "nosuch"}, 3, "", "tinweave: " + (dir / "conf/") + "nosuch.tw: no such file", ""},
      {{"send", "short"},
       3,
       "",
       "tinweave: " + (dir / "conf/short.tw") + ": damaged setup file: 50 bytes",
       ""},
      {{"send", "nomark"},
       3,
       "",
       "tinweave: " + (dir / "conf/nomark.tw") + ": damaged setup file: no end mark",
       ""},
      {{"send", "@conf/folder.tw"},
       3,
       "",
       "tinweave: " + (dir / "conf/folder.tw") + ": is a directory",
       ""},
      {{"send", ".."}, 3, "", "tinweave: setup \"..\": not a setup name", ""},
      {{"send", "../x"}, 3, "", "tinweave: ../x: no such file", ""},
      {{"send", "office", "--port", "LPT3"}, 1, "", "tinweave: LPT3 = /dev/lp2: ", ""},
      {{"send", "office", "-P", "dm"},
       1,
       "",
       "tinweave: cups:dm: cannot connect to the print server\n",
       ""},
      {{"send", "/dev/null"}, 3, "", "tinweave: /dev/null: not a regular file\n", ""},
      // The end of the job is the port's last word: a page file that cannot be written.
      {{"send", "office", "--no-bell", "--port", "preview:@no/such/dir/p.pdf"},
       1,
       "",
       "tinweave: preview:" + (dir / "no/such/dir/p.pdf") + ": ",
       ""},
      {{"send", "office", "-o", "@no/such/dir/out"},
       1,
       "",
       "tinweave: " + (dir / "no/such/dir/out") + ": No such file",
       ""},
      // The files the chooser leaves out are told, one line each.
      {{"list"},
       0,
       "  office    - Office letters\n",
       "tinweave: " + (dir / "conf/") + "nomark.tw: left out: damaged setup file: no end mark\n",
       ""},
      {{"list", "--json"},
       0,
       "[{\"name\": \"office\", \"description\": \"Office letters\", \"default\": false}]\n",
       "tinweave: " + (dir / "conf/") + "nomark.tw: left out: damaged setup file: no end mark\n" +
           "tinweave: " + (dir / "conf/") +
           "short.tw: left out: damaged setup file: 50 bytes, a setup has 89\n",
       ""},
      {{"show", "office", "--json"},
       0,
       "{\"setup\": \"office\", \"print_mode\": \"Letter Quality 12 Characters per Inch\", "
       "\"font\": \"Courier Font\", \"printer_emulation\": \"EPSON Letter Quality\", "
       "\"character_set\": \"Epson Graphics Character Set\", \"printer_port\": \"LPT1\", "
       "\"description\": \"Office letters\", \"page_lines\": 66, \"page_inches\": 11, "
       "\"line_spacing\": 8, \"perforation_skip\": 3, \"subscript\": false, "
       "\"superscript\": false, \"emphasized\": true, \"double_strike\": false, "
       "\"double_height\": false, \"double_width\": false, \"bytes\": [27, 7, 27, 120, 1, 27, "
       "77, 27, 107, 2, 27, 65, 8, 27, 69, 27, 78, 3, 27, 67, 66, 7]}\n",
       "",
       ""},
      {{"show", "office"},
       0,
       "Setup : office\nPrint Mode : Letter Quality 12 Characters per Inch\nFont : Courier Font\n",
       "",
       ""},
      {{"decode", "@capture"},
       0,
       "ESC 7  1B 07  Epson Graphics Character Set\nESC x 1 ESC M  1B 78 01 1B 4D  Letter Quality "
       "12",
       "",
       ""},
      {{"decode", "@twdump.dat"}, 0, "ESC E  1B 45  emphasized on\nBEL  07  bell\n", "", ""},
      {{"decode", "--emulation", "ibm", "@capture"},
       0,
       "ESC 7  1B 07  Proprinter Character Set 2\n",
       "",
       ""},
      {{"decode", "@conf"}, 3, "", "tinweave: " + (dir / "conf") + ": is a directory", ""},
      {{"decode", "@nothing"}, 3, "", "tinweave: " + (dir / "nothing") + ": No such file", ""},
      {{"init", "@conf"},
       3,
       "",
       "tinweave: " + (dir / "conf/tinweave.cfg") + ": already there",
       ""},
      {{"init", "@fresh/sub"}, 0, dir / "fresh/sub/tinweave.cfg", "", ""},
      {{"preview", "office"},
       2,
       "",
       "tinweave: --output is required\nUsage: tinweave preview [OPTIONS] [SETUP]\n",
       ""},
      {{"preview", "office", "-o", "@page.txt"},
       2,
       "",
       "tinweave: --output: the file must end in .png or .pdf",
       ""},
      {{"preview", "office", "--emulation", "ibm", "-o", "@p.png"},
       2,
       "",
       "tinweave: --emulation: goes with --self-test or --from",
       ""},
      {{"preview", "--from", "@capture", "--self-test", "-o", "@p.png"},
       2,
       "",
       "tinweave: --self-test excludes --from",
       ""},
      {{"preview", "--dpi", "5", "-o", "@p.png"},
       2,
       "",
       "tinweave: --dpi: Value 5 not in range",
       ""},
      {{"preview", "office", "-o", "@p.png"}, 0, dir / "p.png\n", "", ""},
      {{"preview", "--self-test", "--emulation", "IBM", "-o", "@st.PDF"},
       0,
       dir / "st.PDF\n",
       "",
       ""},
      {{"preview", "--from", "@twdump.dat", "-o", "@dump.pdf"}, 0, dir / "dump.pdf\n", "", ""},
      {{"preview", "nosuch", "-o", "@p.png"},
       3,
       "",
       "tinweave: " + (dir / "conf/") + "nosuch.tw: no such file",
       ""},
      {{"preview", "office", "--text", "@nothing", "-o", "@p.png"},
       3,
       "",
       "tinweave: " + (dir / "nothing") + ": No such file",
       ""},
      {{"preview", "office", "-o", "@no/dir/p.png"},
       1,
       "",
       "tinweave: " + (dir / "no/dir/p.png") + ": No such file",
       ""},
      {{"status", "--port", "file:@st"}, 0, "file:" + (dir / "st") + "\nstate: ready\n", "", ""},
      // Nothing timed out: the device is not there, and the reason is told once.
      {{"status", "--port", "@no/lp9"},
       1,
       (dir / "no/lp9") + "\nstate: cannot be opened: No such file or directory\n",
       "",
       ""},
      {{"status", "--port", "@no/lp9", "--json"},
       1,
       "{\"binding\": \"" + (dir / "no/lp9") +
           "\", \"state\": \"cannot be opened: No such file or directory\", \"ready\": false, "
           "\"reason\": \"No such file or directory\", \"status_byte\": 9, \"device_id\": null}\n",
       "",
       ""},
      // Without a port named: the port send would use, and which one that is.
      {{"status"},
       0,
       "LPT1 = file:" + (dir / "lpt1") + " (the port of the built-in setup)\n",
       "",
       ""},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    std::filesystem::remove(dir / "lpt1");
    const Ran ran = Run(c.args);
    EXPECT_EQ(ran.status, c.status) << ran.err;
    EXPECT_EQ(ran.out.substr(0, c.out.size()), c.out);
    EXPECT_EQ(ran.err.substr(0, c.err.size()), c.err);
    if (c.status == 0 && c.err.empty()) {
      EXPECT_EQ(ran.err, "");
    }
    // A usage error is told in two lines: the message and the usage line.
    if (c.status == 2) {
      EXPECT_EQ(std::count(ran.err.begin(), ran.err.end(), '\n'), 2) << ran.err;
    }
    EXPECT_EQ(Bytes(dir / "lpt1"), c.printed);
    EXPECT_TRUE(std::filesystem::is_empty(dir / "work")) << "a file in the working directory";
  }
  EXPECT_EQ(Bytes(dir / "other"), kOfficeBytes);
  EXPECT_EQ(ReadBytes(dir / "fresh/sub/tinweave.cfg"), BytesOf(BuiltinConfig()));
}

// One printer behind every way in: a setup previewed with an empty text draws the same
// page as the capture of what send writes for it; text files get their carriage returns;
// a form shorter than the text gives a picture per page.
TEST_F(CliTest, PreviewDrawsWhatThePrinterWouldPrint) {
  WriteBytes(dir / "capture", std::vector<unsigned char>(kOfficeBytes.begin(), kOfficeBytes.end()));
  WriteBytes(dir / "empty.txt", {});
  ASSERT_EQ(Run({"preview", "office", "--text", "@empty.txt", "-o", "@setup.png"}).status, 0);
  ASSERT_EQ(Run({"preview", "--from", "@capture", "-o", "@capture.png"}).status, 0);
  const std::string page = Bytes(dir / "setup.png");
  EXPECT_EQ(page.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(page, Bytes(dir / "capture.png"));

  // Unix lines against the same lines with CR LF, read from standard input.
  WriteBytes(dir / "unix.txt", {'a', '\n', 'b', '\n'});
  ASSERT_EQ(Run({"preview", "office", "--text", "@unix.txt", "-o", "@unix.png"}).status, 0);
  const std::string crlf = kOfficeBytes + "a\r\nb\r\n";
  ASSERT_EQ(Run({"preview", "--from", "-", "-o", "@crlf.png"}, crlf).status, 0);
  EXPECT_EQ(Bytes(dir / "unix.png"), Bytes(dir / "crlf.png"));
  EXPECT_NE(Bytes(dir / "unix.png"), page);

  // ESC C 2: a form of two lines, so three lines of text take two pages.
  const Ran two = Run({"preview", "--from", "-", "-o", "@form.png"},
                      "\x1b"
                      "C\x02"
                      "1\r\n2\r\n3");
  EXPECT_EQ(two.status, 0) << two.err;
  EXPECT_EQ(two.out, dir / "form.png\n" + dir / "form-2.png\n");
  EXPECT_EQ(Bytes(dir / "form-2.png").substr(0, 4), "\x89PNG");

  // A long document names every page, however long the list.
  std::string lines =
      "\x1b"
      "C\x01";
  for (int i = 0; i < 150; ++i) lines += "line\r\n";
  const Ran many = Run({"preview", "--from", "-", "--dpi", "30", "-o", "@many.png"}, lines);
  EXPECT_EQ(many.status, 0) << many.err;
  EXPECT_EQ(std::count(many.out.begin(), many.out.end(), '\n'), 150);
  EXPECT_TRUE(many.out.ends_with(dir / "many-150.png\n")) << many.out.substr(0, 200);
}

// A program whose modules are not beside it (a broken install) says which one is missing
// and fails; nothing crashes and nothing is reported as done.
TEST_F(CliTest, AMissingModuleIsToldAndFails) {
  namespace fs = std::filesystem;
  fs::create_directories(dir / "alone");
  fs::copy_file(TINWEAVE_BINARY, dir / "alone/tinweave");
  // The program alone runs no command, not even its help.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--help"}, {"send", "office", "-o", "-"}}) {
    const Ran ran = RunProgram(dir / "alone/tinweave", args, Env());
    EXPECT_EQ(ran.status, 1) << args[0];
    EXPECT_EQ(ran.err,
              "tinweave: the commands cannot be loaded: tinweave-commands.so: not found beside "
              "the program or in its lib/tinweave\n");
    EXPECT_EQ(ran.out, "");
  }

  // With its commands, each command still tells the module it lacks.
  fs::copy_file(fs::path(TINWEAVE_BINARY).parent_path() / "tinweave-commands.so",
                dir / "alone/tinweave-commands.so");
  struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"preview", "office", "-o", dir / "p.png"}, "tinweave: tinweave-render.so: not found"},
      {{"send", "office", "--port", "preview:" + (dir / "p.pdf")},
       "tinweave: preview:" + (dir / "p.pdf") + ": tinweave-render.so: not found"},
      {{"send", "office", "--port", "cups:dm"}, "tinweave: cups:dm: tinweave-cups.so: not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args.back());
    const Ran ran = RunProgram(dir / "alone/tinweave", c.args, Env());
    EXPECT_EQ(ran.status, 1);
    EXPECT_EQ(ran.err.substr(0, c.err.size()), c.err) << ran.err;
  }
  EXPECT_FALSE(fs::exists(dir / "p.png"));
}

TEST_F(CliTest, WithoutASetupTheDefaultOneIsUsedAndAMissingDefaultIsAnError) {
  ConfigRecord config = BuiltinConfig();
  SetFieldText(config.default_setup, "office");
  WriteBytes(dir / "conf/tinweave.cfg", BytesOf(config));
  EXPECT_EQ(Run({"list"}).out, "* office    - Office letters\n");
  EXPECT_EQ(Run({"show"}).out.substr(0, 15), "Setup : office\n");
  EXPECT_EQ(Run({"send", "-o", "-"}).out, kOfficeBytes);

  SetFieldText(config.default_setup, "gone");
  WriteBytes(dir / "conf/tinweave.cfg", BytesOf(config));
  const Ran ran = Run({"send", "-o", "-"});
  EXPECT_EQ(ran.status, 3);
  // Whoever gave no setup learns where the missing one was named.
  EXPECT_EQ(ran.err, "tinweave: " + (dir / "conf/gone.tw") +
                         ": no such file (the default setup named in " +
                         (dir / "conf/tinweave.cfg") + ")\n");
  EXPECT_EQ(ran.out, "");

  // A damaged configuration is told with what is wrong with it, never replaced by the
  // built-in one.
  WriteBytes(dir / "conf/tinweave.cfg", {1, 2, 3});
  for (const char* command : {"send", "show", "list"}) {
    const Ran damaged = Run({command});
    EXPECT_EQ(damaged.status, 3) << command;
    EXPECT_EQ(damaged.err,
              "tinweave: " + (dir / "conf/tinweave.cfg") + ": 3 bytes, a configuration has 386\n");
  }
  EXPECT_EQ(ReadBytes(dir / "conf/tinweave.cfg"), (std::vector<unsigned char>{1, 2, 3}));
}

// status looks where send would print: the default setup's port, and it says which.
TEST_F(CliTest, StatusLooksAtThePortSendWouldUse) {
  SetupRecord second = BuiltinSetup();
  second.port = 1;
  WriteBytes(dir / "conf/second.tw", BytesOf(second));
  ConfigRecord config = BuiltinConfig();
  SetFieldText(config.default_setup, "second");
  WriteBytes(dir / "conf/tinweave.cfg", BytesOf(config));
  std::vector<std::string> env = Env();
  env.push_back("TINWEAVE_LPT2=" + (dir / "no/lp1"));

  const Ran status = RunProgram(TINWEAVE_BINARY, {"status"}, env);
  EXPECT_EQ(status.status, 1);
  EXPECT_EQ(status.out, "LPT2 = " + (dir / "no/lp1") +
                            " (the port of the default setup second)\n"
                            "state: cannot be opened: No such file or directory\n");
  const Ran send = RunProgram(TINWEAVE_BINARY, {"send"}, env);
  EXPECT_EQ(send.status, 1);
  EXPECT_EQ(send.err, "tinweave: LPT2 = " + (dir / "no/lp1") + ": No such file or directory\n");

  // A setup whose port is none of LPT1..LPT3 sends nowhere, as in the interactive program.
  second.port = 3;
  WriteBytes(dir / "conf/second.tw", BytesOf(second));
  for (const char* command : {"send", "status"}) {
    const Ran ran = RunProgram(TINWEAVE_BINARY, {command}, env);
    EXPECT_EQ(ran.status, 1) << command;
    EXPECT_EQ(ran.err.substr(0, 10), "tinweave: ") << command;
    EXPECT_NE(ran.err.find(": no such port (a setup uses LPT1, LPT2 or LPT3)\n"), std::string::npos)
        << ran.err;
  }
  EXPECT_EQ(Bytes(dir / "lpt1"), "");
}

// The help of the program tells of the interactive program; a command's help only of the
// command, each argument and option on a line of its own.
TEST_F(CliTest, EachHelpTellsOfItsOwnCommand) {
  const std::string footer = "Without a command, Tinweave starts its interactive program";
  EXPECT_NE(Run({"--help"}).out.find(footer), std::string::npos);
  for (const char* command : {"send", "self-test", "preview", "status"}) {
    const Ran help = Run({command, "--help"});
    EXPECT_EQ(help.status, 0) << command;
    EXPECT_EQ(help.out.find(footer), std::string::npos) << command;
    EXPECT_EQ(help.out.find("Excludes"), std::string::npos) << help.out;
  }
  const std::string preview = Run({"preview", "--help"}).out;
  EXPECT_NE(preview.find("\n  SETUP      "), std::string::npos) << preview;
  EXPECT_NE(preview.find("\n  --text FILE     "), std::string::npos) << preview;
}

TEST_F(CliTest, ListSaysWhatItLeavesOutAndWhenThereIsNothing) {
  // A name the chooser cannot show: still a setup show can read.
  WriteBytes(dir / "conf/verylongname.tw", BytesOf(BuiltinSetup()));
  const Ran some = Run({"list"});
  EXPECT_EQ(some.status, 0);
  EXPECT_NE(some.err.find("tinweave: " + (dir / "conf/verylongname.tw") +
                          ": left out: the name is longer than the chooser's 8 characters\n"),
            std::string::npos)
      << some.err;
  EXPECT_EQ(Run({"show", "verylongname"}).status, 0);

  for (const char* file : {"OFFICE.TW", "short.tw", "nomark.tw", "verylongname.tw"})
    std::filesystem::remove(dir / ("conf/" + std::string(file)));
  const Ran none = Run({"list"});
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, "tinweave: no setup files in " + (dir / "conf/") + "\n");
}

TEST_F(CliTest, DecodeReadsStandardInputAndShowsUnknownSequencesAsBytes) {
  const Ran ran = Run({"decode"}, std::string("Hi\r\x1bz\x1b(z\x01\x00\x0a\x1b(U\x01\x00\x0a", 17));
  EXPECT_EQ(ran.status, 0);
  EXPECT_EQ(ran.out,
            "\"Hi\"\n"
            "CR  0D  carriage return\n"
            "ESC z  1B 7A  escape sequence not in the command set\n"
            // ESC ( takes a count (1, 0) and that many data bytes: the LF is its data.
            "ESC ( z 1 0 10  1B 28 7A 01 00 0A  escape sequence not in the command set\n"
            "ESC ( U 1 0 10  1B 28 55 01 00 0A  unit 10/3600 inch\n");
}

TEST_F(CliTest, CodePage437TextIsShownAsTheCharactersItPrints) {
  EXPECT_EQ(Run({"decode"},
                "caf\x82 \x9b"
                "5")
                .out,
            "\"caf\xC3\xA9 \xC2\xA2"
            "5\"\n");
  SetupRecord setup = BuiltinSetup();
  SetFieldText(setup.description, "Caf\x82 letters");
  WriteBytes(dir / "conf/cafe.tw", BytesOf(setup));
  std::filesystem::remove(dir / "conf/OFFICE.TW");
  EXPECT_EQ(Run({"list"}).out, "  cafe      - Caf\xC3\xA9 letters\n");
}

TEST_F(CliTest, SendWithTheDumpWritesTheDumpFileAsTheInteractiveProgramDoes) {
  const Ran ran = Run({"send", "office", "--dump"});
  EXPECT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(Bytes(dir / "lpt1"), kOfficeBytes);
  EXPECT_EQ(Bytes(dir / "conf/twdump.dat"),
            "27 7 \r\n27 120 1 27 77 \r\n27 107 2 \r\n27 65 8 \r\n27 69 \r\n27 78 3 \r\n"
            "27 67 66 \r\n7 ");
}

TEST_F(CliTest, OutputThatCannotBeWrittenIsAFailureNeverASuccess) {
  for (const Stdout mode : {Stdout::kClosed, Stdout::kBrokenPipe}) {
    SCOPED_TRACE(mode == Stdout::kClosed ? "closed" : "broken pipe");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"send", "office", "-o", "-"}, {"show", "office"}, {"list"}}) {
      const Ran ran = Run(args, "", mode);
      EXPECT_EQ(ran.status, 1) << args[0];
      EXPECT_NE(ran.err.find("tinweave: standard output: "), std::string::npos) << ran.err;
    }
  }
}

TEST_F(CliTest, FirstRunMakesTheConfigurationInTheUserDirectoryOnlyForSend) {
  std::filesystem::create_directory(dir / "work");
  const std::vector<std::string> env{"XDG_CONFIG_HOME=" + (dir / "xdg"), "HOME=" + (dir / "home"),
                                     "PATH=" + (dir / "work")};
  // list only looks: it makes nothing.
  Ran ran = RunProgram(TINWEAVE_BINARY, {"list"}, env);
  EXPECT_EQ(ran.status, 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "xdg/tinweave"));
  ran = RunProgram(TINWEAVE_BINARY, {"send", "-o", "-"}, env);
  EXPECT_EQ(ran.status, 0);
  EXPECT_EQ(ran.err, "tinweave: created " + (dir / "xdg/tinweave/tinweave.cfg") +
                         " from the built-in configuration\n");
  EXPECT_EQ(ran.out, kBuiltinBytes);
  EXPECT_EQ(ReadBytes(dir / "xdg/tinweave/tinweave.cfg"), BytesOf(BuiltinConfig()));
  ran = RunProgram(TINWEAVE_BINARY, {"send", "-o", "-"}, env);
  EXPECT_EQ(ran.err, "");
  // Where nothing can be made (a file where the directory must go), send says so.
  WriteBytes(dir / "blocked", {1});
  ran = RunProgram(TINWEAVE_BINARY, {"send", "-o", "-"},
                   {"XDG_CONFIG_HOME=" + (dir / "blocked"), "PATH=" + (dir / "work")});
  EXPECT_EQ(ran.status, 3);
  EXPECT_EQ(ran.err.substr(0, 10), "tinweave: ");
  EXPECT_NE(ran.err.find("the configuration cannot be created"), std::string::npos) << ran.err;
  EXPECT_EQ(ran.out, "");
}

}  // namespace
}  // namespace tw::test
