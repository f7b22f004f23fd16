"""Russian, in a Latin transcription converted to Cyrillic for display by the `ime` table; the
`preprocess` table turns Cyrillic input into the transcription, so words can be typed either
way. Present (first conjugation -at', second -it'), past by gender and number, compound future
with "budu", imperative."""
import sys
from langgen import Language, irregular

L = Language('Russian')
L.info = dict(
    code='rus', family='Indo-European, Slavic',
    speakers=(150000000, 255000000),
    countries=['Russia', 'Belarus', 'Kazakhstan', 'Kyrgyzstan', 'Ukraine', 'Moldova',
               'Latvia', 'Estonia'],
    summary='Russian verbs come in aspect pairs (imperfective chitat\u2019, perfective '
            'prochitat\u2019). The present of imperfective verbs follows the first (-et) or '
            'second (-it) conjugation; the past agrees in gender and number, not person; the '
            'imperfective future is built with budu. This extension writes the forms in a '
            'Latin transcription that the display converts to Cyrillic.',
    books=[dict(title='A Comprehensive Russian Grammar', author='Terence Wade',
                publisher='Wiley-Blackwell', edition=3, printplace='Chichester',
                printyear=2010, id='9781405136396')],
    created='1.12.2026', status=(50, 'About a hundred common imperfective verbs'))

L.heading('Изъявительное наклонение')
L.tense(1, 'Настоящее время', 6, 1, ['ya', 'ty', 'on', 'my', 'vy', 'oni'])
L.tense(2, 'Прошедшее время', 4, 1, ['on', 'ona', 'ono', 'oni'])
L.tense(3, 'Будущее время', 6, 1, ['ya', 'ty', 'on', 'my', 'vy', 'oni'])
L.heading('Повелительное наклонение')
L.tense(4, 'Императив', 2, 1, ['ty', 'vy'])
L.heading('Инфинитив')
L.tense(5, 'Инфинитив', 1, 1, [''])

L.groups = [('[Z]', '*,(:)')]
BUDU = 'budu budesh\' budet budem budete budut'.split()
p1 = L.pattern(1, 'first conjugation (chitat\', delat\')')
L.simple(p1, 1, ['yu', 'esh\'', 'et', 'em', 'ete', 'yut'])
L.simple(p1, 2, ['l', 'la', 'lo', 'li'])
L.with_transducer(p1, 3, [b + ' ' for b in BUDU], '*', command='transducer')
L.simple(p1, 4, ['j', 'jte'])
L.with_transducer(p1, 5, None, '*', command='transducer')
p2 = L.pattern(2, 'second conjugation (govorit\', stroit\')')
L.simple(p2, 1, ['yu', 'ish\'', 'it', 'im', 'ite', 'yat'])
L.simple(p2, 2, ['il', 'ila', 'ilo', 'ili'])
L.with_transducer(p2, 3, [b + ' ' for b in BUDU], '*', command='transducer')
L.simple(p2, 4, ['i', 'ite'])
L.with_transducer(p2, 5, None, '*', command='transducer')

# after a hushing consonant the ending is written -u, -at
p3 = L.pattern(3, 'second conjugation after zh, sh, ch, shch (slyshat\', derzhat\')', inherits=2)
for s, e in ((1, 'u'), (6, 'at')):
    L.override(p3, 1, s, '*(:%s+)' % e)
for s, e in enumerate(['al', 'ala', 'alo', 'ali'], 1):
    L.override(p3, 2, s, '*(:%s)' % e)

# a stem ending in a vowel takes -j in the imperative: stroit': stroj, strojte
p4 = L.pattern(4, 'second conjugation, stem ending in a vowel (stroit\', kroit\')', inherits=2)
L.override(p4, 4, 1, '*(:j)')
L.override(p4, 4, 2, '*(:jte)')

# First conjugation in -ovat' (risovat': risuyu) and -avat' (davat': dayu, dayosh').
p5 = L.pattern(5, "first conjugation in -ovat' (risovat': risuyu)", inherits=1)
for slot, e in enumerate(['uyu', "uesh'", 'uet', 'uem', 'uete', 'uyut'], 1):
    L.override(p5, 1, slot, '*(ova:%s+)' % e)
L.override(p5, 4, 1, '*(ova:uj+)')
L.override(p5, 4, 2, '*(ova:ujte+)')
p6 = L.pattern(6, "first conjugation in -avat' (davat': dayu)", inherits=1)
for slot, e in enumerate(['yu', "yosh'", 'yot', 'yom', 'yote', 'yut'], 1):
    L.override(p6, 1, slot, '*(va:%s*)' % e)
# Second conjugation in -et' (smotret': smotryu, smotrel).
p7 = L.pattern(7, "second conjugation in -et' (smotret': smotryu, smotrel)", inherits=2)
for slot, e in enumerate(['el', 'ela', 'elo', 'eli'], 1):
    L.override(p7, 2, slot, '*(:%s)' % e)
# The first person of the second conjugation changes the last consonant of the stem (lyublyu,
# khozhu, proshu, plachu, chishchu; uchu, uchat after a hushing consonant); the imperative is
# -i, or -' when the stem carries the stress (gotov'), or missing (videt').
MUTATION = {'': None, 'lab': '(:lyu+)', 'd': '(d:zhu+)', 'z': '(z:zhu+)', 's': '(s:shu+)',
            't': '(t:chu+)', 'st': '(st:shchu+)', 'h': '(:u+)'}
CLASSES = {}


def second(base, mut, imp):
    key = (base, mut, imp)
    if key not in CLASSES:
        num = 15 + len(CLASSES)
        p = L.pattern(num, "second conjugation (%s), %s, imperative %s" % (
            {2: "-it'", 7: "-et'", 3: "-at'"}[base], mut or 'no change', imp), inherits=base)
        if MUTATION[mut]:
            L.override(p, 1, 1, '*' + MUTATION[mut])
        if mut == 'h':
            L.override(p, 1, 6, '*(:at+)')
        if imp == 'soft':
            L.override(p, 4, 1, "*(:')")
            L.override(p, 4, 2, "*(:'te)")
        elif imp == 'none':
            L.override(p, 4, 1, None)
            L.override(p, 4, 2, None)
        CLASSES[key] = num
    return CLASSES[key]


IRR = {
    'pisat\'': (1, 's', 'pi', dict(pres='pishu pishesh\' pishet pishem pishete pishut',
                                   imp='pishi pishite')),
    'zhit\'': (1, 'zhi', '', dict(pres='zhivu zhivyosh\' zhivyot zhivyom zhivyote zhivut',
                                  imp='zhivi zhivite')),
    'khotet\'': (1, 'khote', '', dict(pres='khochu khochesh\' khochet khotim khotite khotyat',
                                      imp='- -')),
    'byt\'': (1, 'by', '', dict(pres='- - est\' - - -', fut='budu budesh\' budet budem budete '
                                'budut', imp='bud\' bud\'te')),
    'idti': (1, 'id', '', dict(pres='idu idyosh\' idyot idyom idyote idut',
                               past='shyol shla shlo shli', imp='idi idite')),
}
MORE = '''
zhdat' | zhdu zhdyosh' zhdyot zhdyom zhdyote zhdut | zhdal zhdala zhdalo zhdali | zhdi zhdite
spat' | splyu spish' spit spim spite spyat | - | spi spite
pit' | p'yu p'yosh' p'yot p'yom p'yote p'yut | - | pej pejte
est' | em esh' est edim edite edyat | el ela elo eli | esh' esh'te
ekhat' | edu edesh' edet edem edete edut | - | poezzhaj poezzhajte
brat' | beru beryosh' beryot beryom beryote berut | - | beri berite
moch' | mogu mozhesh' mozhet mozhem mozhete mogut | mog mogla moglo mogli | - -
nesti | nesu nesyosh' nesyot nesyom nesyote nesut | nyos nesla neslo nesli | nesi nesite
vesti | vedu vedyosh' vedyot vedyom vedyote vedut | vyol vela velo veli | vedi vedite
myt' | moyu moesh' moet moem moete moyut | - | moj mojte
pet' | poyu poyosh' poyot poyom poyote poyut | - | poj pojte
plakat' | plachu plachesh' plachet plachem plachete plachut | - | plach' plach'te
iskat' | ishchu ishchesh' ishchet ishchem ishchete ishchut | - | ishchi ishchite
zvat' | zovu zovyosh' zovyot zovyom zovyote zovut | - | zovi zovite
klast' | kladu kladyosh' kladyot kladyom kladyote kladut | klal klala klalo klali | kladi kladite
'''
ROOTS = {'pisat\'': 'pisa', 'zhit\'': 'zhi', 'khotet\'': 'khote', 'byt\'': 'by', 'idti': 'id'}
for line in MORE.strip().splitlines():
    inf, pres, past, imp = [x.strip() for x in line.split('|')]
    d = dict(pres=pres, imp=imp)
    if past != '-':
        d['past'] = past
    root = inf[:-2] if inf.endswith("t'") else inf[:-2]  # nesti: nes, moch': mo
    IRR[inf] = (1, root, '', d)
    ROOTS[inf] = root
num = 40
IRR_NUM = {}
for inf, (parent, stem, lead, f) in IRR.items():
    root = ROOTS[inf]
    reg_p1 = {1: [root + e for e in ['yu', 'esh\'', 'et', 'em', 'ete', 'yut']],
              2: [root + e for e in ['l', 'la', 'lo', 'li']],
              4: [root + e for e in ['j', 'jte']]}
    forms = {1: [x.replace('-', '') for x in f['pres'].split()],
             2: f.get('past', ' '.join(root + e for e in ['l', 'la', 'lo', 'li'])).split(),
             4: [x.replace('-', '') for x in f['imp'].split()]}
    if 'fut' in f:
        forms[3] = f['fut'].split()
    base = root
    # the irregular forms replace the whole root: [Z](root:form)
    IRR_NUM[inf] = num
    irregular(L, num, inf, parent, base, reg_p1, forms,
              ['%s(%s:)' % (root, inf[len(root):]) if inf != 'idti' else '[Z]id(ti:)'],
              None)
    num += 1

L.rules, irr = [], L.rules
L.rules += irr
L.rule('*ov(at\':a)', resulttype=5, replace=1, comment="risovat': risuyu")
for stem in ('dav', 'stav', 'znav'):
    L.rule('[Z]%s(at\':a)' % stem, resulttype=6, replace=1, comment="davat': dayu")
L.rule('*(at\':a)', resulttype=1, replace=1)
L.rule('*(yat\':ya)', resulttype=1, replace=1)
L.rule('*(et\':e)', resulttype=1, replace=1)
L.rule('*[RV](it\':)', resulttype=4, replace=1, comment='stroit\': stroj')
L.rule('*(it\':)', resulttype=2, replace=1)
# reached only by listed verbs: -at' after a hushing consonant is mostly first conjugation
# (otvechat': otvechayu), so slyshat', derzhat' are listed
L.rule('*(at\':)', resulttype=3, replace=1, comment="slyshat', derzhat'")
L.rule('*(et\':)', resulttype=7, replace=1, comment="smotret'")
L.groups.append(('[H]', 'zh,sh,ch,shch'))
L.groups.append(('[RV]', 'a,e,i,o,u,y'))
SECOND = '''
govorit' zvonit' kurit' varit' khvalit' tsenit' khranit' | 2 | | i
verit' zharit' sporit' | 2 | | soft
uchit' lechit' sushit' | 2 | h | i
lyubit' lovit' rubit' | 2 | lab | i
gotovit' stavit' | 2 | lab | soft
khodit' vodit' budit' sudit' ezdit' | 2 | d | i
gladit' | 2 | d | soft
nosit' prosit' | 2 | s | i
vozit' | 2 | z | i
platit' | 2 | t | i
tratit' | 2 | t | soft
chistit' gostit' | 2 | st | i
smotret' goret' | 7 | | i
terpet' shumet' | 7 | lab | i
sidet' | 7 | d | i
videt' | 7 | d | none
zaviset' | 7 | s | none
nenavidet' | 7 | d | soft
viset' | 7 | s | i
letet' vertet' | 7 | t | i
dyshat' molchat' krichat' stuchat' lezhat' drozhat' | 3 | | i
'''
for line in SECOND.strip().splitlines():
    ws, base, mut, imp = [x.strip() for x in line.split('|')]
    num_ = second(int(base), mut, imp)
    for w in ws.split():
        L.item(w, num_)
# the listed second-conjugation classes are reached by the ending rules at the end
for (base, mut, imp), num_ in CLASSES.items():
    L.rule('*(%s:)' % {2: "it'", 7: "et'", 3: "at'"}[base], resulttype=num_, replace=1)
FIRST = '''slushat' otvechat' ponimat' obedat' uzhinat' zavtrakat' otdykhat' vspominat'
    zabyvat' izuchat' nachinat' konchat' pokupat' otkryvat' zakryvat' sprashivat' pomogat'
    vstrechat' mechtat' opazdyvat' rasskazyvat' pokazyvat' begat' plavat' letat' vybirat'
    ubirat' sobirat' prodolzhat' vklyuchat' vyklyuchat' zhelat' predlagat' reshat' obeshchat'
    gulyat' menyat' teryat' proveryat' povtoryat' vypolnyat' umet' imet' '''
for w in FIRST.split():
    L.item(w, 1)
for w in "risovat' chuvstvovat' trebovat' sovetovat' organizovat' puteshestvovat' uchastvovat'".split():
    L.item(w, 5)
for w in "davat' vstavat' uznavat' prodavat' ustavat' prepodavat'".split():
    L.item(w, 6)
for w, t in [('chitat\'', 1), ('delat\'', 1), ('znat\'', 1), ('rabotat\'', 1),
             ('dumat\'', 1), ('igrat\'', 1), ('govorit\'', 2), ('stroit\'', 4),
             ('govorit\'', 2), ('slyshat\'', 3), ('derzhat\'', 3),
             ] + list(IRR_NUM.items()):
    if not any(x[0] == w for x in L.items):
        L.item(w, t)

# Transcription -> Cyrillic. Longer keys win (shch before sh before s).
CYR = [('a', '0430'), ('b', '0431'), ('v', '0432'), ('g', '0433'), ('d', '0434'),
       ('e', '0435'), ('yo', '0451'), ('zh', '0436'), ('z', '0437'), ('i', '0438'),
       ('j', '0439'), ('k', '043A'), ('l', '043B'), ('m', '043C'), ('n', '043D'),
       ('o', '043E'), ('p', '043F'), ('r', '0440'), ('s', '0441'), ('t', '0442'),
       ('u', '0443'), ('f', '0444'), ('kh', '0445'), ('ts', '0446'), ('ch', '0447'),
       ('sh', '0448'), ('shch', '0449'), ('"', '044A'), ('y', '044B'), ('\'', '044C'),
       ('eh', '044D'), ('yu', '044E'), ('ya', '044F')]
L.ime = (None, [(src, val, True) for src, val in CYR])
# Cyrillic typed by the user becomes the transcription before lookup.
L.preprocess = [(chr(int(val, 16)), src) for src, val in CYR]

if __name__ == '__main__':
    sys.stdout.write(L.xml())
