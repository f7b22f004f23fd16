#!/usr/bin/env python3
"""Ranks the infinitives of a language by how often their forms occur in a corpus of text.

A maintainer's tool, run by hand when the dictionaries grow (see README.md); its output, a list
of infinitives with counts, is committed as <language>_ranked.txt and read by select_verbs.py.

The candidates are the infinitives a conjugation package knows (its dictionary, or for Spanish
the verbs of the spelling dictionary, whose entries carry the conjugation flag R); their forms,
as that package conjugates them, are counted in the corpus: the translated manual pages, program
messages and sayings the system's packages install in that language (manpages-xx, the gettext
catalogues in /usr/share/locale/xx, fortunes-xx, and the translated Debian manuals where
installed: debian-reference-xx, debian-faq-xx, developers-reference-xx, aptitude-doc-xx). A form two verbs share counts for both. Only
the names of the infinitives and their counts are kept.
"""
import argparse
import collections
import gettext
import glob
import gzip
import html
import json
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PEERS = os.path.join(HERE, '..', '..', '..', 'tests', 'languages', 'peers.js')
CODE = {'french': 'fr', 'german': 'de', 'italian': 'it', 'spanish': 'es'}
TOKEN = re.compile(r"[^\W\d_]+")
GROFF = re.compile(r"\\f(\[[^]]*\]|\(..|.)|\\\(..|\\\[[^]]*\]|\\[-&|^ e]")


def corpus_files(code):
    yield from glob.glob('/usr/share/man/%s/man*/*' % code)
    yield from glob.glob('/usr/share/man/%s.UTF-8/man*/*' % code)
    yield from glob.glob('/usr/share/locale/%s/LC_MESSAGES/*.mo' % code)
    # the translated manuals (debian-reference-xx, debian-faq-xx, developers-reference-xx,
    # aptitude-doc-xx), where installed
    yield from glob.glob('/usr/share/debian-reference/*.%s.html' % code)
    yield from glob.glob('/usr/share/doc/debian/FAQ/%s/*.html' % code)
    yield from glob.glob('/usr/share/developers-reference/%s/*.html' % code)
    yield from glob.glob('/usr/share/doc/aptitude/html/%s/*.html' % code)
    for f in glob.glob('/usr/share/games/fortunes/%s/*' % code):
        if not f.endswith(('.dat', '.u8')) and os.path.isfile(f):
            yield f


def text_of(path):
    try:
        if path.endswith('.mo'):
            with open(path, 'rb') as f:
                cat = gettext.GNUTranslations(f)._catalog
            return '\n'.join(v for k, v in cat.items() if k and isinstance(v, str))
        data = gzip.open(path).read() if path.endswith('.gz') else open(path, 'rb').read()
        text = data.decode('utf-8', errors='replace')
        if path.endswith('.html'):
            text = html.unescape(re.sub(r'<[^>]*>', ' ', re.sub(
                r'(?s)<(script|style)\b.*?</\1>', ' ', text)))
        if '/man/' in path:
            lines = [l for l in text.splitlines() if not l.startswith(('.', "'"))]
            text = GROFF.sub(' ', '\n'.join(lines))
        return text
    except (OSError, ValueError, UnicodeError, IndexError) as e:  # IndexError: a bad header
        print('skipped %s: %s' % (path, e), file=sys.stderr)
        return ''


def candidates(language, cache):
    if language == 'spanish':
        out = []
        for line in open('/usr/share/hunspell/es_ES.dic', encoding='utf-8', errors='replace'):
            m = re.match(r'^([a-záéíóúñü]+(?:ar|er|ir))/(\S*)', line)
            if m and 'R' in m.group(2):
                out.append(m.group(1))
        return sorted(set(out))
    return None  # the package's own dictionary


def peer(language, cache, verbs):
    req = dict(language=language, count=10 ** 6, seed=1)
    if verbs is not None:
        req['verbs'] = verbs
    r = subprocess.run(['node', PEERS, cache], input=json.dumps(req), capture_output=True,
                       text=True)
    if r.returncode != 0:
        raise SystemExit('peers.js failed: %s' % r.stderr.strip())
    return json.loads(r.stdout)['verbs']


# Singular forms of these tenses are often nouns as well (la ligne, il caso, la liste): they
# are not counted, nor are capitalised words in German (nouns).
NOUNLIKE = {'PRESENT', 'SUBJONCTIF_PRESENT', 'IMPERATIF_PRESENT', 'PRESENTE', 'CONG_PRESENTE',
            'IMPERATIVO', 'INDICATIVE_PRESENT', 'SUBJUNCTIVE_PRESENT', 'IMPERATIVE'}


def forms_of(table, nounlike=False):
    out = set()
    for tense, persons in table.items():
        if tense in NOUNLIKE and not nounlike:
            persons = [None, None, None] + list(persons[3:])
        for alts in persons:
            for f in alts or []:
                words = (f or '').lower().split()
                # the verb itself, not an auxiliary or a separated prefix
                if len(words) == 1:
                    out.add(words[0])
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('language', choices=sorted(CODE))
    ap.add_argument('--cache', required=True, help='folder of the npm packages (the test\'s)')
    ap.add_argument('--out', help='file to write (default <language>_ranked.txt here)')
    args = ap.parse_args()
    counts = collections.Counter()
    files = 0
    for path in corpus_files(CODE[args.language]):
        words = TOKEN.findall(text_of(path))
        counts.update(words if args.language == 'german' else (t.lower() for t in words))
        files += 1
    verbs = peer(args.language, args.cache, candidates(args.language, args.cache))
    ranked = []
    for v, table in verbs.items():
        forms = forms_of(table) | {v}
        # the forms that may be nouns only order the verbs that have no other evidence
        weak = forms_of(table, nounlike=True) - forms
        ranked.append((sum(counts[f] for f in forms), sum(counts[f] for f in weak), v))
    ranked.sort(key=lambda x: (-x[0], -x[1], x[2]))
    out = args.out or os.path.join(HERE, '%s_ranked.txt' % args.language)
    with open(out + '.tmp', 'w', encoding='utf-8') as f:
        f.write('# %s infinitives by the frequency of their forms in %d files of text '
                '(rank_verbs.py): verb, count, count of its forms that may be nouns\n' % (args.language, files))
        for n, weak, v in ranked:
            if n or weak:
                f.write('%s\t%d\t%d\n' % (v, n, weak))
    os.replace(out + '.tmp', out)
    print('%s: %d files, %d tokens, %d verbs ranked' % (args.language, files,
                                                       sum(counts.values()), len(ranked)))


if __name__ == '__main__':
    main()
