"""Three languages in one extension: Esperanto (one regular conjugation, no exceptions),
Latin (first and second conjugation and esse, with the archaic -ere of the perfect) and
Portuguese (the three conjugations, ser and ter)."""
import sys
from langgen import Language, irregular

# ---- Esperanto ----
eo = Language('Esperanto')
eo.info = dict(
    code='epo', family='Constructed language',
    speakers=(1000, 2000000), countries=['International'],
    summary='Every Esperanto verb is regular: the infinitive ends in -i, the present in -as, '
            'the past in -is, the future in -os, the conditional in -us and the volitive in '
            '-u, the same for every person. Active participles end in -anta, -inta, -onta, '
            'passive ones in -ata, -ita, -ota.',
    books=[dict(title='Plena Manlibro de Esperanta Gramatiko', author='Bertilo Wennergren',
                publisher='ELNA', edition=1, printplace='El Cerrito', printyear=2005,
                id='9780939785070')],
    created='1.12.2026', status=(100, 'Complete'))
PR = ['mi', 'vi', 'li', 'ni', 'vi', 'ili']
for tid, name, e in ((1, 'Prezenco', 'as'), (2, 'Preterito', 'is'), (3, 'Futuro', 'os'),
                     (4, 'Kondicionalo', 'us'), (5, 'Volitivo', 'u')):
    eo.tense(tid, name, 6, 0, PR)
eo.heading('Participoj')
eo.tense(6, 'Aktivaj', 3, 1, ['prezenca', 'pasinta', 'futura'])
eo.tense(7, 'Pasivaj', 3, 1, ['prezenca', 'pasinta', 'futura'])
eo.tense(8, 'Infinitivo', 1, 0, [''])
p = eo.pattern(1, 'every verb')
for tid, e in ((1, 'as'), (2, 'is'), (3, 'os'), (4, 'us'), (5, 'u')):
    eo.simple(p, tid, [e] * 6)
eo.simple(p, 6, ['anta', 'inta', 'onta'])
eo.simple(p, 7, ['ata', 'ita', 'ota'])
eo.simple(p, 8, ['i'])
eo.rule('*(i:)', resulttype=1, replace=1)
for w in ['esti', 'havi', 'fari', 'iri', 'veni', 'paroli', 'labori', 'lerni', 'vidi',
          'manĝi', 'skribi', 'legi', 'trinki', 'dormi', 'ami', 'povi', 'voli', 'scii', 'diri',
          'doni']:
    eo.item(w, 1)

# ---- Latin ----
la = Language('Latin')
la.info = dict(
    code='lat', family='Indo-European, Italic',
    speakers=(0, 0), countries=['Vatican City'],
    summary='Latin verbs belong to four conjugations, named after the vowel of the present '
            'stem: amare, monere, regere, audire. The perfect is built on its own stem '
            '(amav-, monu-); its third person plural has an older ending -ere beside -erunt, '
            'marked archaic here.',
    books=[dict(title='Latin Grammar', author='B. L. Gildersleeve; Gonzalez Lodge',
                publisher='Macmillan', edition=3, printplace='London', printyear=1895,
                id='9780865164772')],
    created='1.12.2026', status=(30, 'First and second conjugation'))
PRL = ['ego', 'tu', 'is', 'nos', 'vos', 'ei']
la.heading('Indicativus activi')
la.tense(1, 'Praesens', 6, 1, PRL)
la.tense(2, 'Imperfectum', 6, 1, PRL)
la.tense(3, 'Futurum', 6, 1, PRL)
la.tense(4, 'Perfectum', 6, 1, PRL)
la.tense(5, 'Infinitivus', 1, 0, [''])
LA = {
    'a': {1: 'o as at amus atis ant', 2: 'abam abas abat abamus abatis abant',
          3: 'abo abis abit abimus abitis abunt',
          4: 'avi avisti avit avimus avistis averunt;avere½'},
    'e': {1: 'eo es et emus etis ent', 2: 'ebam ebas ebat ebamus ebatis ebant',
          3: 'ebo ebis ebit ebimus ebitis ebunt',
          4: 'ui uisti uit uimus uistis uerunt;uere½'},
    # the third conjugation: its perfect stem cannot be told from the infinitive, so only
    # listed verbs have one (regere: rexi, legere: legi)
    'c': {1: 'o is it imus itis unt', 2: 'ebam ebas ebat ebamus ebatis ebant',
          3: 'am es et emus etis ent'},
    'i': {1: 'io is it imus itis iunt', 2: 'iebam iebas iebat iebamus iebatis iebant',
          3: 'iam ies iet iemus ietis ient',
          4: 'ivi ivisti ivit ivimus ivistis iverunt;ivere½'},
}
for num, c, name in ((1, 'a', 'first conjugation (amare)'), (2, 'e', 'second conjugation (monere)'),
                     (3, 'c', 'third conjugation (regere)'), (4, 'i', 'fourth conjugation (audire)')):
    p = la.pattern(num, name)
    for t, e in LA[c].items():
        la.simple(p, t, e.split())
    la.with_transducer(p, 5, None, '*', command='transducer')
la.groups = [('[Z]', '*,(:)')]
la.rule('*(are:)', resulttype=1, replace=1)
# -ere is the third conjugation unless the dictionary says second: the third has more verbs
la.rule('*(ere:)', resulttype=3, replace=1)
la.rule('*(ire:)', resulttype=4, replace=1)
la.rule('*(ere:)', resulttype=2, replace=1)
irregular(la, 10, 'videre: perfect vidi', 2, 'vid',
          {4: [';'.join('vid' + a for a in e.split(';')) for e in LA['e'][4].split()]},
          {4: ['vidi', 'vidisti', 'vidit', 'vidimus', 'vidistis', 'viderunt;videre½']},
          ['[Z]vid(ere:)'], None)
irregular(la, 11, 'esse', 2, 'es', {},
          {1: 'sum es est sumus estis sunt'.split(),
           2: 'eram eras erat eramus eratis erant'.split(),
           3: 'ero eris erit erimus eritis erunt'.split(),
           4: 'fui fuisti fuit fuimus fuistis fuerunt;fuere½'.split()},
          ['[Z]es(se:)'], None)
irregular(la, 12, 'ire', 4, 'i', {},
          {1: 'eo is it imus itis eunt'.split(),
           2: 'ibam ibas ibat ibamus ibatis ibant'.split(),
           3: 'ibo ibis ibit ibimus ibitis ibunt'.split(),
           4: 'ii;ivi isti;ivisti iit;ivit iimus;ivimus istis;ivistis ierunt;iere½'.split()},
          ['i(re:)', '[Z]i(re:)'], None)
irregular(la, 13, 'posse', 2, 'pos', {},
          {1: 'possum potes potest possumus potestis possunt'.split(),
           2: 'poteram poteras poterat poteramus poteratis poterant'.split(),
           3: 'potero poteris poterit poterimus poteritis poterunt'.split(),
           4: 'potui potuisti potuit potuimus potuistis potuerunt;potuere½'.split()},
          ['pos(se:)'], None)
# third-conjugation verbs by their perfect: -xi from the last consonant (regere: rexi, ducere:
# duxi, vivere: vixi), the stem itself (legere: legi), or a stem of their own (mittere: misi)
la.groups.append(('[GX]', 'g:x,c:x,v:x,h:x'))
PERF = 'i isti it imus istis erunt;ere\u00bd'.split()
px = la.pattern(20, 'third conjugation, perfect in -xi (regere: rexi)', inherits=3)
pl = la.pattern(21, 'third conjugation, perfect on the stem (legere: legi)', inherits=3)
for slot, e in enumerate(PERF, 1):
    la.override(px, 4, slot, ['*[(GX)](:%s)' % a for a in e.split(';')])
    la.override(pl, 4, slot, ['*(:%s)' % a for a in e.split(';')])
THIRD = [('mittere', 'mis'), ('scribere', 'scrips'), ('credere', 'credid'), ('ponere', 'posu'),
         ('currere', 'cucurr'), ('vincere', 'vic')]
num = 22
for inf, perf in THIRD:
    stem = inf[:-3]
    irregular(la, num, inf, 3, stem, {},
              {4: [';'.join(perf + a for a in e.split(';')) for e in PERF]},
              ['[Z]%s(ere:)' % stem], None)
    num += 1
irregular(la, num, 'venire: perfect veni', 4, 'ven', {},
          {4: [';'.join('ven' + a for a in e.split(';')) for e in PERF]}, ['[Z]ven(ire:)'], None)
num += 1
# the irregular verbs before the conjugations
n_irr = 5 + len(THIRD)
la.rules = la.rules[-n_irr:] + la.rules[:-n_irr]
# reached only by listed verbs
la.rule('*(ere:)', resulttype=20, replace=1)
la.rule('*(ere:)', resulttype=21, replace=1)
for w, t in [('amare', 1), ('laudare', 1), ('portare', 1), ('vocare', 1), ('laborare', 1),
             ('ambulare', 1), ('cantare', 1), ('habere', 2), ('monere', 2), ('tenere', 2),
             ('terrere', 2), ('docere', 2), ('videre', 10), ('esse', 11), ('ire', 12),
             ('posse', 13), ('audire', 4), ('venire', num - 1), ('dormire', 4), ('scire', 4),
             ('regere', 20), ('ducere', 20), ('dicere', 20), ('vivere', 20), ('trahere', 20),
             ('legere', 21), ('bibere', 21)] + [
                 (inf, 22 + i) for i, (inf, perf) in enumerate(THIRD)]:
    la.item(w, t)

# ---- Portuguese ----
pt = Language('Portuguese')
pt.info = dict(
    code='por', family='Indo-European, Romance',
    speakers=(230000000, 260000000),
    countries=['Brazil', 'Portugal', 'Angola', 'Mozambique', 'Cape Verde', 'Guinea-Bissau',
               'São Tomé and Príncipe', 'East Timor'],
    summary='Portuguese verbs follow three conjugations, -ar, -er and -ir. The personal '
            'infinitive and the future subjunctive set it apart from the other Romance '
            'languages. Shown here: the present, the preterite and the future of the '
            'indicative.',
    books=[dict(title='Portuguese: A Comprehensive Grammar', author='Mike Harland; Amélia P. Hutchinson',
                publisher='Routledge', edition=1, printplace='London', printyear=2003,
                id='9780415152563')],
    created='1.12.2026', status=(20, 'Three tenses'))
PRP = ['eu', 'tu', 'ele', 'nós', 'vós', 'eles']
pt.heading('Indicativo')
pt.tense(1, 'Presente', 6, 1, PRP)
pt.tense(2, 'Pretérito perfeito', 6, 1, PRP)
pt.tense(3, 'Futuro do presente', 6, 1, PRP)
PT = {'ar': {1: 'o as a amos ais am', 2: 'ei aste ou amos;ámos astes aram',
             3: 'arei arás ará aremos areis arão'},
      'er': {1: 'o es e emos eis em', 2: 'i este eu emos estes eram',
             3: 'erei erás erá eremos ereis erão'},
      'ir': {1: 'o es e imos is em', 2: 'i iste iu imos istes iram',
             3: 'irei irás irá iremos ireis irão'}}
for num, c in ((1, 'ar'), (2, 'er'), (3, 'ir')):
    p = pt.pattern(num, '-%s verbs' % c)
    for t, e in PT[c].items():
        pt.simple(p, t, e.split())
pt.groups = [('[Z]', '*,(:)')]
irregular(pt, 10, 'ser', 2, 's', {}, {1: 'sou és é somos sois são'.split(),
                                      2: 'fui foste foi fomos fostes foram'.split()},
          ['s(er:)'], None)
irregular(pt, 11, 'ter', 2, 't', {},
          {1: 'tenho tens tem temos tendes têm'.split(),
           2: 'tive tiveste teve tivemos tivestes tiveram'.split()},
          ['t(er:)', 'mant(er:)', 'obt(er:)', 'cont(er:)', 'det(er:)'], None)
PT_IRR = [  # (infinitive, conjugation, stem, rules, present, preterite, future or None)
    ('estar', 1, 'est', ['[Z]est(ar:)'], 'estou estás está estamos estais estão',
     'estive estiveste esteve estivemos estivestes estiveram', None),
    ('dar', 1, 'd', ['d(ar:)'], 'dou dás dá damos dais dão', 'dei deste deu demos destes deram',
     None),
    ('fazer', 2, 'faz', ['[Z]faz(er:)'], 'faço fazes faz fazemos fazeis fazem',
     'fiz fizeste fez fizemos fizestes fizeram', 'farei farás fará faremos fareis farão'),
    ('dizer', 2, 'diz', ['[Z]diz(er:)'], 'digo dizes diz dizemos dizeis dizem',
     'disse disseste disse dissemos dissestes disseram', 'direi dirás dirá diremos direis dirão'),
    ('trazer', 2, 'traz', ['traz(er:)'], 'trago trazes traz trazemos trazeis trazem',
     'trouxe trouxeste trouxe trouxemos trouxestes trouxeram',
     'trarei trarás trará traremos trareis trarão'),
    ('poder', 2, 'pod', ['pod(er:)'], 'posso podes pode podemos podeis podem',
     'pude pudeste pôde pudemos pudestes puderam', None),
    ('querer', 2, 'quer', ['quer(er:)'], 'quero queres quer queremos quereis querem',
     'quis quiseste quis quisemos quisestes quiseram', None),
    ('saber', 2, 'sab', ['sab(er:)'], 'sei sabes sabe sabemos sabeis sabem',
     'soube soubeste soube soubemos soubestes souberam', None),
    ('ver', 2, 'v', ['v(er:)', 'prev(er:)', 'rev(er:)'], 'vejo vês vê vemos vedes veem',
     'vi viste viu vimos vistes viram', None),
    ('haver', 2, 'hav', ['hav(er:)'], 'hei hás há havemos;hemos haveis;heis hão',
     'houve houveste houve houvemos houvestes houveram', None),
    ('pôr', 2, 'p', ['p(ôr:)', '[Z]p(or:)'], 'ponho pões põe pomos pondes põem',
     'pus puseste pôs pusemos pusestes puseram', 'porei porás porá poremos poreis porão'),
    ('ir', 3, 'i', ['i(r:)'], 'vou vais vai vamos ides vão', 'fui foste foi fomos fostes foram',
     'irei irás irá iremos ireis irão'),
    ('vir', 3, 'v', ['v(ir:)', 'conv(ir:)', 'interv(ir:)', 'prov(ir:)'],
     'venho vens vem vimos vindes vêm', 'vim vieste veio viemos viestes vieram', None),
]
num = 12
for inf, parent, stem, rules, pres, pret, fut in PT_IRR:
    forms = {1: pres.split(), 2: pret.split()}
    if fut:
        forms[3] = fut.split()
    irregular(pt, num, inf, parent, stem, {}, forms, rules, None)
    pt.item(inf, num)
    num += 1
# spelling changes that keep the sound of the stem
for n, conj, name, tid, slot, rewrite in (
        (4, 1, '-car: qu before e (busquei)', 2, 1, '*(c:quei+)'),
        (5, 1, '-gar: gu before e (cheguei)', 2, 1, '*(g:guei+)'),
        (6, 1, '-çar: c before e (comecei)', 2, 1, '*(ç:cei+)'),
        (7, 2, '-cer: ç before o (conheço)', 1, 1, '*(c:ço+)'),
        (8, 2, '-ger: j before o (protejo)', 1, 1, '*(g:jo+)'),
        (9, 3, '-gir: j before o (dirijo)', 1, 1, '*(g:jo+)')):
    pc = pt.pattern(n, name, inherits=conj)
    pt.override(pc, tid, slot, rewrite)
pt.rule('*c(ar:)', resulttype=4, replace=1)
pt.rule('*g(ar:)', resulttype=5, replace=1)
pt.rule('*ç(ar:)', resulttype=6, replace=1)
pt.rule('*c(er:)', resulttype=7, replace=1)
pt.rule('*g(er:)', resulttype=8, replace=1)
pt.rule('*g(ir:)', resulttype=9, replace=1)
pt.rule('*(ar:)', resulttype=1, replace=1)
pt.rule('*(er:)', resulttype=2, replace=1)
pt.rule('*(ir:)', resulttype=3, replace=1)
for w, t in [('falar', 1), ('trabalhar', 1), ('morar', 1), ('comer', 2), ('beber', 2),
             ('vender', 2), ('partir', 3), ('abrir', 3), ('ser', 10), ('ter', 11),
             ('buscar', 4), ('ficar', 4), ('chegar', 5), ('pagar', 5), ('começar', 6),
             ('conhecer', 7), ('esquecer', 7), ('proteger', 8), ('dirigir', 9),
             ('compor', [n for n, x in enumerate(PT_IRR, 12) if x[0] == 'pôr'][0])]:
    pt.item(w, t)

if __name__ == '__main__':
    out = ['<?xml version="1.0" encoding="UTF-8"?>', '<languages>',
           '  <file>',
           '    <description>Esperanto, Latin and Portuguese: three languages in one '
           'extension</description>',
           '    <created>1.12.2026</created>',
           '  </file>']
    for lang in (eo, la, pt):
        out += lang.language_xml('  ')
    out.append('</languages>')
    sys.stdout.write('\n'.join(out) + '\n')
