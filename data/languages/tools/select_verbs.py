#!/usr/bin/env python3
"""Chooses the verbs a language file lists next, by frequency, each with the class it conjugates
in, and writes them to <language>_added.txt as "verb  listed-verb-it-conjugates-like".

A maintainer's tool, run by hand (see README.md). The candidates come in the order of
<language>_ranked.txt (rank_verbs.py). For each, the file's own check rules give the class (the
class a grammar book gives by the ending: parler, finir, vendre; cercare, mangiare; buscar,
llegar, conocer); where the verb is a compound of a listed irregular verb (détenir, riprendere,
zurückgeben), the base verb's pattern is tried as well. A verb is taken only when every form of
ours agrees with the conjugation package's, the package's known defects apart
(tests/languages/check_peers.py); a verb the package gets wrong or that no class of ours
conjugates is left out and named. Only the choice is kept: the forms are our patterns'.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', '..', 'tests', 'languages'))
import check_peers  # noqa: E402

# forms the package must give before its agreement counts (German: eight tenses of ours)
MIN_FORMS = {'french': 60, 'italian': 60, 'spanish': 60, 'german': 36}


def spanish_regular():
    """Infinitives the Spanish spelling dictionary conjugates as regular (flag R, never I or X,
    the stem-changing and irregular ones)."""
    ok, irregular = set(), set()
    for line in open('/usr/share/hunspell/es_ES.dic', encoding='utf-8', errors='replace'):
        m = re.match(r'^([a-záéíóúñü]+)/([A-Z]*)', line)
        if not m:
            continue
        (irregular if re.search('[IX]', m.group(2)) else ok if 'R' in m.group(2)
         else set()).add(m.group(1))
    return ok - irregular


def generate(language, added, out):
    env = dict(os.environ)
    env['FLEXEL_ADDED_%s' % language.upper()] = added
    with open(out, 'w', encoding='utf-8') as f:
        subprocess.run([sys.executable, os.path.join(HERE, language + '.py')], stdout=f,
                       env=env, check=True, cwd=HERE)


def judge(args, language, cfg, path, verbs):
    """verb -> (typeid, disagreeing forms, agreeing or excused forms) for verbs the package
    conjugates."""
    peer = check_peers.peer_forms(args.cache, language, dict(verbs=verbs, count=0, seed=0))
    ours = check_peers.flexel_tables(args.flexel, args.registry, path, cfg['language'],
                                     sorted(peer))
    out = {}
    for v in verbs:
        if v not in peer or v not in ours:
            continue
        agree, disagree, _, excused, failures, _ = check_peers.compare(
            language, cfg, {v: peer[v]}, ours)
        # a form the package is known to get wrong counts as given
        out[v] = (ours[v].get('typeid') or 0, failures, agree + excused)
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('language', choices=['french', 'german', 'italian', 'spanish'])
    ap.add_argument('--flexel', required=True)
    ap.add_argument('--plugin')
    ap.add_argument('--registry')
    ap.add_argument('--cache', required=True, help="folder of the npm packages (the test's)")
    ap.add_argument('--target', type=int, default=1520, help='verbs the file should list')
    ap.add_argument('--batch', type=int, default=250)
    args = ap.parse_args()
    language = args.language
    cfg = check_peers.LANGS[language]
    check_peers.register(args.flexel, args.registry, args.plugin)
    tmp = tempfile.mkdtemp(prefix='flexel-select-')
    path = os.path.join(tmp, cfg['file'])
    empty = os.path.join(tmp, 'none.txt')
    open(empty, 'w').close()
    generate(language, empty, path)
    listed = check_peers.own_items(path, cfg['language'])
    listed_words = {w for (w, t) in listed}
    like, type_of = {}, {}
    for w, t in sorted(listed, key=lambda x: (len(x[0]), x[0])):
        like.setdefault(t, w)  # the shortest listed verb of each pattern names it
        type_of[w] = t
    bases = sorted((w for (w, t) in listed if len(w) >= 4), key=len, reverse=True)
    regular_es = spanish_regular() if language == 'spanish' else None

    ranked = []
    for line in open(os.path.join(HERE, '%s_ranked.txt' % language), encoding='utf-8'):
        if line.startswith('#') or not line.strip():
            continue
        v = line.split('\t')[0]
        if v in listed_words or not re.fullmatch('[a-zà-öø-ÿœß]+', v):
            continue
        if regular_es is not None and v not in regular_es:
            continue
        ranked.append(v)

    need = args.target - len(listed_words)
    chosen, left_out = [], []
    pos = 0
    while len(chosen) < need and pos < len(ranked):
        batch = ranked[pos:pos + args.batch]
        pos += args.batch
        verdict = judge(args, language, cfg, path, batch)
        retry = []
        for v in batch:
            if v not in verdict:
                left_out.append((v, 'the package does not conjugate it'))
                continue
            typeid, failures, agree = verdict[v]
            if not failures and agree < MIN_FORMS[language]:
                left_out.append((v, 'the package gives too few forms'))
            elif not failures and typeid in like:
                # a compound is named by its base verb where they share the pattern (survenir:
                # venir), other verbs by the pattern's shortest verb
                chosen.append((v, next((b for b in bases if v.endswith(b) and v != b and
                                        type_of[b] == typeid), like[typeid])))
            else:
                base = next((b for b in bases if v.endswith(b) and v != b), None)
                if base:
                    retry.append((v, base))
                else:
                    left_out.append((v, failures[0] if failures else 'no class of ours'))
        if retry:
            trial = os.path.join(tmp, 'trial.txt')
            with open(trial, 'w', encoding='utf-8') as f:
                f.write(''.join('%s %s\n' % x for x in retry))
            tpath = os.path.join(tmp, 'trial.xml')
            generate(language, trial, tpath)
            again = judge(args, language, cfg, tpath, [v for v, b in retry])
            for v, b in retry:
                typeid, failures, agree = again.get(v, (0, ['not conjugated'], 0))
                if not failures and agree >= MIN_FORMS[language]:
                    chosen.append((v, b))
                else:
                    left_out.append((v, 'like %s: %s' % (b, failures[0] if failures else '?')))
        print('%s: %d of %d chosen after %d candidates' % (language, len(chosen), need, pos),
              file=sys.stderr)
    chosen = chosen[:max(need, 0)]
    out = os.path.join(HERE, '%s_added.txt' % language)
    with open(out + '.tmp', 'w', encoding='utf-8') as f:
        f.write('# %s verbs chosen by frequency (select_verbs.py): verb, listed verb it '
                'conjugates like\n' % language)
        for v, b in sorted(chosen):
            f.write('%s %s\n' % (v, b))
    os.replace(out + '.tmp', out)
    with open(os.path.join(tmp, 'left_out.txt'), 'w', encoding='utf-8') as f:
        for v, why in left_out:
            f.write('%s\t%s\n' % (v, why))
    print('%s: %d verbs chosen, %d left out (%s)' % (language, len(chosen), len(left_out),
                                                     os.path.join(tmp, 'left_out.txt')))


if __name__ == '__main__':
    main()
