"""The module as users get it: `cmake --install` into a scratch prefix, then
imported from an empty folder with the prefix's site folder on PYTHONPATH;
with prefix /usr it lands in Debian's own site folder (the Debian package's)."""
import os
import subprocess
import sys

import pytest

BUILD = os.environ.get("KORVAN_BINARY_DIR")
CMAKE = os.environ.get("KORVAN_CMAKE", "cmake")
SITE = "lib/python%d.%d/dist-packages" % sys.version_info[:2]

pytestmark = pytest.mark.skipif(not BUILD, reason="needs the build folder (run by ctest)")


def install(prefix, destdir=None):
    env = dict(os.environ)
    if destdir:
        env["DESTDIR"] = str(destdir)
    done = subprocess.run([CMAKE, "--install", BUILD, "--prefix", str(prefix)], capture_output=True, text=True,
                          env=env, timeout=120)
    assert done.returncode == 0, done.stdout + done.stderr


def test_installed_module_imports_from_an_empty_folder(tmp_path):
    prefix = tmp_path / "prefix"
    install(prefix)
    empty = tmp_path / "empty"
    empty.mkdir()
    env = {"PATH": os.environ["PATH"], "PYTHONPATH": str(prefix / SITE)}
    code = ("import korvan, importlib.metadata as m; print(korvan.__file__); "
            "print([e.value for e in m.entry_points(group='pytest11') if e.name == 'korvan'])")
    done = subprocess.run([sys.executable, "-c", code], cwd=empty, env=env, capture_output=True, text=True,
                          timeout=60)
    assert done.returncode == 0, done.stderr
    where, plugin = done.stdout.splitlines()
    assert where.startswith(str(prefix / SITE / "korvan"))
    assert plugin == "['korvan.pytest_plugin']"


def test_prefix_usr_takes_debians_site_folder(tmp_path):
    install("/usr", destdir=tmp_path)
    package = tmp_path / "usr" / "lib" / "python3" / "dist-packages" / "korvan"
    assert (package / "__init__.py").is_file()
    assert any(p.name.startswith("_korvan.") for p in package.iterdir())
