#!/usr/bin/env python3
"""Runs `flexel check` on the named bundled language files; every one must be clean (exit 0,
no finding). Prints the findings of the others; exits 1 when a file has one."""
import argparse
import os
import subprocess
import sys


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--flexel', required=True)
    ap.add_argument('--languages-dir', required=True)
    ap.add_argument('--registry')
    ap.add_argument('--plugin')
    ap.add_argument('names', nargs='+', help='file names without ".xml"')
    args = ap.parse_args()
    if args.plugin:
        r = subprocess.run([args.flexel, 'regsvr', '--registry', args.registry, args.plugin],
                           capture_output=True, text=True)
        if r.returncode != 0:
            print('registering %s failed: %s' % (args.plugin, r.stderr.strip()))
            return 1
    bad = 0
    for name in args.names:
        cmd = [args.flexel, 'check', os.path.join(args.languages_dir, name + '.xml')]
        if args.registry:
            cmd += ['--registry', args.registry]
        r = subprocess.run(cmd, capture_output=True, text=True)
        print('%s: %s' % (name, r.stderr.strip()))
        if r.returncode != 0 or r.stdout:
            bad += 1
            sys.stdout.write(r.stdout)
    return 1 if bad else 0


if __name__ == '__main__':
    sys.exit(main())
