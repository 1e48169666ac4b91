/*
 * Builds the meshes and the fixed scene that render tests draw. All meshes come from one helper
 * that appends a four-cornered face, so a cube is six such faces and a quad or ground is one. The
 * scene is filled in a set order: sky, fog and ambient light on the renderer, then camera and sun,
 * then the world's objects, and last a canvas and a hand-drawn panel on top. Nothing here draws by
 * itself; the result appears when the caller runs a frame. Positions, colours and sizes are fixed,
 * while particle speeds and sizes are given as ranges.
 */
#include "RenderTestScene.h"

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkyMaterial.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Engine::RenderTestScene {

namespace {
// The right and up vectors are half extents, reaching from the centre to the edges, so a face is
// twice as long as each of them. Their order matters: the normal is right x up, and swapping them
// turns the face round. For right = +x and up = +y the normal is +z.
void AddFace(Mesh& m, const Vector3& center, const Vector3& right, const Vector3& up, const Color& color) {
    // Taken before the corners are added, so the indices below point at this face's own vertices.
    // A second face starts at 4 and gets 4, 5, 6, 4, 6, 7.
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    const Vector3 normal = glm::normalize(glm::cross(right, up));
    const Vector3 corners[4] = {center - right - up, center + right - up, center + right + up,
                                center - right + up};
    for (int i = 0; i < 4; ++i) {
        m.positions.push_back(corners[i]);
        m.normals.push_back(normal);
        m.colors.push_back(color);
        // The corners run bottom left, bottom right, top right, top left, which gives (0,0),
        // (1,0), (1,1), (0,1).
        m.uvs.push_back(Vector2(i == 1 || i == 2 ? 1 : 0, i >= 2 ? 1 : 0));
    }
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        m.indices.push_back(base + i);
}

std::shared_ptr<Material> Colored(const std::string& shader, const Color& color) {
    auto m = std::make_shared<Material>(shader);
    m->color = color;
    return m;
}
} // namespace

// Faces share no vertices, since each needs its own flat normal: 6 * 4 = 24 vertices and 36
// indices for a cube of side 1.
std::shared_ptr<Mesh> Cube(const Color& color) {
    auto m = std::make_shared<Mesh>("Cube");
    const float h = 0.5f;
    AddFace(*m, {0, 0, h}, {h, 0, 0}, {0, h, 0}, color);   // +z
    AddFace(*m, {0, 0, -h}, {-h, 0, 0}, {0, h, 0}, color); // -z
    AddFace(*m, {h, 0, 0}, {0, 0, h}, {0, h, 0}, color);   // +x
    AddFace(*m, {-h, 0, 0}, {0, 0, -h}, {0, h, 0}, color); // -x
    AddFace(*m, {0, h, 0}, {h, 0, 0}, {0, 0, -h}, color);  // +y
    AddFace(*m, {0, -h, 0}, {h, 0, 0}, {0, 0, h}, color);  // -y
    // Called once the last face is in, as the mesh is complete only then.
    m->Finish();
    return m;
}

std::shared_ptr<Mesh> Quad(const Color& color) {
    auto m = std::make_shared<Mesh>("Quad");
    // Half extents of 0.5 give a square of side 1 whose normal is +z, so an object's forward
    // direction is the way the quad faces.
    AddFace(*m, {0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, color);
    m->Finish();
    return m;
}

std::shared_ptr<Mesh> Ground(float size, const Color& color) {
    auto m = std::make_shared<Mesh>("Ground");
    // Up is -z here because x cross -z is +y, which makes the ground face upwards. A size of 200
    // reaches from -100 to 100.
    AddFace(*m, {0, 0, 0}, {size * 0.5f, 0, 0}, {0, 0, -size * 0.5f}, color);
    m->Finish();
    return m;
}

namespace {
RectTransform& UIElement(World& world, const std::string& name, Transform& parent, Vector2 anchor,
                         Vector2 position, Vector2 size) {
    RectTransform& rect = world.CreateGameObject(name, &parent).AddComponent<RectTransform>();
    // Both anchors are the same point, so the element has a fixed size instead of stretching with
    // its parent.
    rect.setAnchors(anchor, anchor);
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(position);
    return rect;
}

// A bottom bar with a striped panel, a half-filled gauge and an outlined title over the 3D picture.
void BuildCanvas(World& world) {
    Canvas& canvas = world.CreateGameObject("Canvas").AddComponent<Canvas>();
    auto stripes = std::make_shared<Texture>("Stripes", 16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            stripes->SetPixel(x, y, ((x + y) / 4) % 2 ? Color::FromHex(0x1b3a5c) : Color::FromHex(0x28547f));
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = stripes;
    sprite->pixelRect = {0, 0, 16, 16};
    UIElement(world, "Bar", canvas.transform(), {0.5f, 0}, {0, 160}, {1000, 260})
        .gameObject()
        .AddComponent<Image>()
        .setSprite(sprite);
    // Created after the bar, and the title after both, because canvas graphics are drawn in order
    // and later ones cover earlier ones.
    Image& gauge = UIElement(world, "Gauge", canvas.transform(), {0.5f, 0}, {0, 100}, {800, 60})
                       .gameObject()
                       .AddComponent<Image>();
    gauge.setColor(Color::FromHex(0xffc83d));
    gauge.setType(Image::Type::Filled);
    gauge.setFillMethod(Image::FillMethod::Horizontal);
    // Half of the 800 units of width are filled, so a wrong fill shows at once as a full or empty
    // gauge.
    gauge.setFillAmount(0.5f);
    Text& title = UIElement(world, "Title", canvas.transform(), {0.5f, 0}, {0, 220}, {900, 100})
                      .gameObject()
                      .AddComponent<Text>();
    title.setText("LEVEL 12");
    title.setFontSize(72);
    title.setAlignment(TextAnchor::MiddleCenter);
    title.setOutline({true, Color(0, 0, 0, 1), {3, -3}});
}
} // namespace

void Build(World& world) {
    Renderer& renderer = world.Service<Renderer>();
    RenderSettings& settings = renderer.settings();
    settings.skybox = SkyMaterial::Create(Color::FromHex(0x3a7bd5), Color::FromHex(0xdcefff),
                                          Color::FromHex(0xf4f8ff), SkyMaterial::CloudTexture(256, 128, 7));
    settings.skybox->SetVector("_Tiling", Vector4(1, 2.5f, 0, 0));
    settings.fog = true;
    settings.fogMode = FogMode::Linear;
    settings.fogStartDistance = 10;
    // Linear fog starts 10 from the camera and is complete at 60. The cubes run from about 10 to
    // 40 away, so they show it growing.
    settings.fogEndDistance = 60;
    settings.fogColor = Color::FromHex(0xdcefff);
    settings.ambientLight = Color(0.4f, 0.45f, 0.55f);

    GameObject& cameraObject = world.CreateGameObject("Main Camera");
    cameraObject.setTag("MainCamera");
    cameraObject.transform().setPosition({0, 3, -8});
    // The target is also where the red marker stands, which puts the marker on the view's centre
    // ray. Moving the camera or this point means moving the marker too.
    cameraObject.transform().LookAt({0, 1, 0});
    cameraObject.AddComponent<Camera>().fieldOfView = 60;

    GameObject& sun = world.CreateGameObject("Sun");
    sun.transform().setEulerAngles({50, -30, 0});
    sun.AddComponent<Light>().intensity = 0.8f;

    world.CreateGameObject("Ground").AddComponent<MeshRenderer>(Ground(200, Color::FromHex(0xe8f2fa)),
                                                                Colored("Lit", Color::White()));
    const Color cubeColors[3] = {Color::FromHex(0x2f80ed), Color::FromHex(0xf2c94c),
                                 Color::FromHex(0x27ae60)};
    for (int i = 0; i < 6; ++i) {
        GameObject& cube = world.CreateGameObject("Cube" + std::to_string(i));
        // Cubes alternate left and right and recede by 6: the first is at (-3, 0.5, 2), the last
        // at (3, 0.5, 32). A height of 0.5 rests their lower faces on the ground.
        cube.transform().setPosition({i % 2 ? 3.f : -3.f, 0.5f, 2.f + i * 6.f});
        cube.transform().setEulerAngles({0, 30.f * i, 0});
        // The colour sits in the mesh's vertices and the material stays white, so the material
        // adds no tint of its own.
        cube.AddComponent<MeshRenderer>(Cube(cubeColors[i % 3]), Colored("Lit", Color::White()));
        cube.AddComponent<BlobShadow>().radius = 0.9f;
    }
    GameObject& floating = world.CreateGameObject("Floating");
    floating.transform().setPosition({-1.6f, 2.2f, 0});
    floating.transform().setLocalScale(Vector3(0.6f));
    floating.AddComponent<MeshRenderer>(Cube(Color::FromHex(0xeb5757)), Colored("Lit", Color::White()));
    floating.AddComponent<BlobShadow>().radius = 0.5f;

    // Unlit so its colour is exact where the view's centre ray meets it.
    GameObject& marker = world.CreateGameObject("CenterMarker");
    marker.transform().setPosition({0, 1, 0});
    // Camera position minus marker position, which points the quad's +z normal at the camera. The
    // distance is about 8.2, closer than the fog's start at 10, so fog leaves the red alone too.
    marker.transform().setForward(Vector3(0, 3, -8) - Vector3(0, 1, 0));
    marker.AddComponent<MeshRenderer>(Quad(), Colored("Unlit", Color(1, 0, 0))).material->doubleSided = true;

    LineRenderer& line = world.CreateGameObject("Line").AddComponent<LineRenderer>();
    line.SetPositions({{-3, 0.1f, -2}, {-1, 0.1f, 1}, {1, 0.1f, 3}, {3, 0.1f, 8}});
    line.startWidth = 0.4f;
    line.endWidth = 0.05f;
    line.startColor = Color::FromHex(0xff6b00);
    line.endColor = Color::FromHex(0xffe000, 0.3f);

    GameObject& spriteObject = world.CreateGameObject("Sprite");
    spriteObject.transform().setPosition({2.2f, 2.4f, 0});
    SpriteRenderer& sprite = spriteObject.AddComponent<SpriteRenderer>();
    sprite.texture = renderer.softDiscTexture();
    sprite.color = Color::FromHex(0xff4fd8);
    sprite.billboard = true;

    // A fountain of cyan sparks on the right, emitted before the first frame so the picture is steady.
    GameObject& fountain = world.CreateGameObject("Fountain");
    fountain.transform().setPosition({2.5f, 0.2f, 3});
    // Turns the object's local +z to point straight up.
    fountain.transform().setEulerAngles({-90, 0, 0});
    ParticleSystem& sparks = fountain.AddComponent<ParticleSystem>();
    sparks.main.startSpeed = ParticleRange::Between(1, 3);
    sparks.main.startSize = ParticleRange::Between(0.2f, 0.4f);
    // Twenty seconds without gravity keep the sparks alive and drifting evenly during a short
    // test.
    sparks.main.startLifetime = ParticleRange::Constant(20);
    sparks.main.startColor = Color::FromHex(0x2de2ff);
    sparks.main.gravityModifier = 0;
    sparks.emission.rateOverTime = 0;
    // The rate above is zero, so this call is the source of the sparks. It comes after the
    // settings so that they apply to what it emits.
    sparks.Emit(40);
    fountain.AddComponent<ParticleRenderer>();

    BuildCanvas(world);
    // The source keeps a reference to the world, so the world must outlive it. The height is read
    // at each call and the panel therefore follows a resized screen.
    renderer.AddUISource([&world](OverlayDrawList& list) {
        const float h = static_cast<float>(world.screenHeight());
        const Color panel = Color(0, 1, 0, 1);
        const OverlayVertex corners[4] = {{{20, h - 120}, {0, 0}, panel},
                                          {{20, h - 20}, {0, 1}, panel},
                                          {{220, h - 20}, {1, 1}, panel},
                                          {{220, h - 120}, {1, 0}, panel}};
        // The clip keeps the left half of the panel only.
        list.AddQuad(corners, nullptr, ClipRect{0, 0, 120, world.screenHeight(), true});
    });
}

} // namespace Engine::RenderTestScene
