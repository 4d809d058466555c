// The program as users get it: `cmake --install` into a scratch DESTDIR, and
// the Debian package that CPack makes, checked without installing it (apt
// resolves it, and its contents unpacked into a scratch root run there).
// Each installed tree is run from a folder of its own: --version, a batch
// run on the installed example, and the interactive program under tmux,
// where F1 must show a topic of the installed help file.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/tv/platform/tmux_session.h"

namespace {

namespace fs = std::filesystem;
using korvan_test::TmuxSession;

struct shell_result {
  int status = -1;
  std::string out;  // standard output and standard error
};

shell_result shell(const std::string& command) {
  shell_result r;
  FILE* p = ::popen((command + " 2>&1").c_str(), "r");
  if (p == nullptr) return r;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  const int raw = ::pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

bool have(const std::string& tool) { return shell("command -v " + tool).status == 0; }

std::string q(const std::string& s) { return TmuxSession::quote(s); }

class ScratchDir {
 public:
  ScratchDir() {
    char name[] = "/tmp/korvan_install_XXXXXX";
    if (::mkdtemp(name) != nullptr) path_ = name;
  }
  ~ScratchDir() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The checks of a tree whose prefix /usr lies under `root`.
void check_installed_tree(const std::string& root) {
  const std::string usr = root + "/usr";
  for (const char* file :
       {"bin/korvan", "share/korvan/DUVODAR.HLP", "share/korvan/examples/counter.hex",
        "share/korvan/examples/counter.asm", "share/man/man1/korvan.1", "share/doc/korvan/README.md"})
    EXPECT_TRUE(fs::is_regular_file(usr + "/" + file)) << file;
  // Nothing beside the program: F1 can only find the one in share/korvan.
  ASSERT_FALSE(fs::exists(usr + "/bin/DUVODAR.HLP"));

  const std::string korvan = usr + "/bin/korvan";
  const ScratchDir cwd;  // started from a folder without a help file
  ASSERT_FALSE(cwd.path().empty());
  const std::string in_cwd = "cd " + q(cwd.path()) + " && ";

  const shell_result version = shell(in_cwd + q(korvan) + " --version");
  EXPECT_EQ(version.status, 0) << version.out;
  EXPECT_EQ(version.out, "korvan " KORVAN_VERSION "\n");

  const shell_result batch = shell(in_cwd + q(korvan) + " --batch -h" + q(usr + "/share/korvan/examples/counter.hex") +
                                   " --until-pc=0017 --dump=iram:30-37");
  EXPECT_EQ(batch.status, 0) << batch.out;
  EXPECT_NE(batch.out.find("stop: pc\nPC=0017 SC="), std::string::npos) << batch.out;

  if (!TmuxSession::available()) {
    std::printf("tmux is not installed: the screen check is skipped\n");
    return;
  }
  const std::string status_file = cwd.path() + "/status";
  TmuxSession s(80, 25);
  ASSERT_TRUE(s.start("sh -c " + q(in_cwd + q(korvan) + "; echo $? > status"))) << s.lastError();
  ASSERT_TRUE(s.waitFor("About")) << s.lastScreen();
  s.keys({"F1"});  // the About box's topic
  ASSERT_TRUE(s.waitFor("The About box shows the product")) << s.lastScreen();
  s.keys({"Escape"});
  ASSERT_TRUE(s.waitUntil([](const std::string& sc) { return sc.find("The About box") == std::string::npos; }))
      << s.lastScreen();
  s.keys({"Enter"});  // closes the About box
  ASSERT_TRUE(s.waitUntil([](const std::string& sc) { return sc.find("About") == std::string::npos; }))
      << s.lastScreen();
  s.keys({"M-x"});
  ASSERT_TRUE(s.waitFor("Exit korvan")) << s.lastScreen();
  s.keys({"Enter"});
  ASSERT_TRUE(s.waitForExit()) << s.lastScreen();
  EXPECT_EQ(shell("cat " + q(status_file)).out, "0\n");
}

TEST(Installed, DestdirInstallRunsFromAnywhere) {
  const ScratchDir root;
  ASSERT_FALSE(root.path().empty());
  const shell_result install = shell("DESTDIR=" + q(root.path()) + " " + q(KORVAN_CMAKE) + " --install " +
                                     q(KORVAN_BINARY_DIR) + " --prefix /usr");
  ASSERT_EQ(install.status, 0) << install.out;
  check_installed_tree(root.path());
}

TEST(Installed, DebianPackageResolvesAndRunsUnpacked) {
  for (const char* tool : {"dpkg-deb", "apt-get"})
    if (!have(tool)) GTEST_SKIP() << tool << " is not installed";
  const ScratchDir work;
  ASSERT_FALSE(work.path().empty());
  const shell_result pack = shell(q(KORVAN_CPACK) + " --config " + q(KORVAN_BINARY_DIR "/CPackConfig.cmake") + " -B " +
                                  q(work.path() + "/out"));
  ASSERT_EQ(pack.status, 0) << pack.out;
  std::string deb;
  for (const auto& entry : fs::directory_iterator(work.path() + "/out")) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("korvan_") && name.ends_with(".deb")) deb = entry.path().string();
  }
  ASSERT_FALSE(deb.empty()) << pack.out;

  const shell_result fields = shell("dpkg-deb -f " + q(deb) + " Package Version Depends");
  ASSERT_EQ(fields.status, 0) << fields.out;
  EXPECT_NE(fields.out.find("Package: korvan\n"), std::string::npos) << fields.out;
  EXPECT_NE(fields.out.find("Version: 3.2.0\n"), std::string::npos) << fields.out;
  // The terminal library is the one runtime dependency beyond C and C++.
  EXPECT_NE(fields.out.find("libncursesw6"), std::string::npos) << fields.out;
  EXPECT_NE(fields.out.find("libc6"), std::string::npos) << fields.out;

  // apt would install it: every dependency resolves on this machine.
  const shell_result simulate = shell("apt-get install --simulate " + q(deb));
  EXPECT_EQ(simulate.status, 0) << simulate.out;
  EXPECT_NE(simulate.out.find("Inst korvan "), std::string::npos) << simulate.out;

  const std::string root = work.path() + "/root";
  const shell_result unpack = shell("dpkg-deb -x " + q(deb) + " " + q(root));
  ASSERT_EQ(unpack.status, 0) << unpack.out;
  check_installed_tree(root);
}

}  // namespace
